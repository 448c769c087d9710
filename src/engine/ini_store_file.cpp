// The file side of the INI store: finding the file at the end of its links, reading it at open,
// and at close the backup of a damaged file, the removal of stale temporary files and the atomic
// write.
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/ini_store.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the result (a late write error can show up here).
    bool closeNow() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

fs::path folderOf(const fs::path& p) {
    return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// Who owns `p` itself (a link is not followed).
bool ownerOf(const fs::path& p, uid_t& uid) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return false;
    uid = st.st_uid;
    return true;
}

// Follows the links from `file` to the file itself (which may not exist yet). A link of another
// user is followed only to what that user owns (or, for a file not made yet, into a folder that
// user owns): a link planted in a folder that a more privileged run of the game writes to must
// not make it replace a file the planter could not write.
bool followLinks(const fs::path& file, fs::path& target, std::string& error) {
    fs::path p = file;
    for (int hop = 0; hop <= IniStore::kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = p;
            return true;
        }
        std::string to(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), to.data(), to.size());
        if (n < 0 || static_cast<std::size_t>(n) >= to.size()) {
            error = "cannot read the link " + p.string();
            return false;
        }
        to.resize(static_cast<std::size_t>(n));
        fs::path next = to;
        if (next.is_relative()) next = folderOf(p) / next;
        next = next.lexically_normal();
        if (st.st_uid != ::geteuid()) {
            uid_t owner = 0;
            const bool known = ownerOf(next, owner) || ownerOf(folderOf(next), owner);
            if (!known || owner != st.st_uid) {
                error = "the link " + p.string() + " belongs to another user and points at " + next.string() +
                        ", which that user does not own; it is not followed";
                return false;
            }
        }
        p = next;
    }
    error = "too many links from " + file.string();
    return false;
}

// The backups' names, in the order they are tried: "<file>.damaged", then "<file>.damaged.1" …
constexpr int kBackupNames = 10;

fs::path backupName(const fs::path& target, int n) {
    fs::path p = target;
    p += n == 0 ? std::string(".damaged") : ".damaged." + std::to_string(n);
    return p;
}

// Whether `name` is one of our temporary files for `base` ("<base>.tmp<pid>",
// "<base>.damaged.tmp<pid>" or "<base>.damaged.N.tmp<pid>") whose process no longer runs (or is
// this one: nothing of ours is being written at this moment).
bool staleTemp(std::string_view name, const std::string& base) {
    std::vector<std::string> prefixes{base + ".tmp"};
    for (int n = 0; n < kBackupNames; ++n)
        prefixes.push_back(backupName(base, n).string() + ".tmp");
    for (const std::string& prefix : prefixes) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view digits = name.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(digits)));
        if (pid <= 0) continue;
        return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    }
    return false;
}

// Removes what a write killed between the temporary file's creation and the rename left behind.
void removeStaleTemps(const fs::path& target) {
    const std::string base = target.filename().string();
    DIR* dir = ::opendir(folderOf(target).c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        if (!staleTemp(e->d_name, base)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

IniStore IniStore::open(const std::filesystem::path& file) {
    IniStore store;
    store.file_ = file;
    store.target_ = file;
    store.hasFile_ = true;
    const auto fail = [&](std::string why) {
        store.readFailed_ = true;
        store.readError_ = std::move(why);
        return std::move(store);
    };
    std::string error;
    if (!followLinks(file, store.target_, error)) return fail(error);

    // Non-blocking so that a FIFO in the file's place cannot stall the game; it is refused below.
    // The links were followed above: one put in the target's place since is not.
    Fd fd(::open(store.target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) {
        if (errno == ENOENT) return store; // no file yet: an empty store that may create it
        return fail(std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return fail("not a regular file");
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return fail("bigger than 64 MiB");
    store.fileMode_ = static_cast<unsigned>(st.st_mode & 07777);

    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > kMaxFileBytes) return fail("bigger than 64 MiB"); // it grew while being read
    }
    store.parseText(text);
    if (store.damaged_) store.asRead_ = std::move(text);
    return store;
}

bool IniStore::needsBackup() const {
    if (!needsBackup_)
        needsBackup_ = damaged_ && !asRead_.empty() && IniStore::parse(asRead_).toText() != asRead_;
    return *needsBackup_;
}

bool IniStore::close() {
    backupWritten_.clear();
    backupError_.clear();
    writeError_.clear();
    if (!dirty_) return true;
    if (readFailed_) return writeError_ = file_.string() + " could not be read, so it is not replaced", false;
    if (!hasFile_) return writeError_ = "no file to write", false;
    const std::string text = toText();
    if (text.size() > kMaxFileBytes)
        return writeError_ = target_.string() + " would be bigger than 64 MiB", false;
    removeStaleTemps(target_);
    // A damaged file that the rewrite would change is kept first, as read; one already in the
    // store's own form loses nothing (its unplaced lines are carried as they are).
    if (needsBackup()) keepBackup();
    if (!writeFile(text)) return false; // still dirty: a later close may try again
    dirty_ = false;
    damaged_ = false; // the file is in the store's own form now
    needsBackup_ = false;
    asRead_.clear();
    if (observer_) {
        for (const auto& [section, key] : written_) {
            if (const std::string* v = lookup(section, key)) observer_(section, key, *v);
        }
    }
    written_.clear();
    return true;
}

namespace {

// What failed with `file`, as the player reads it: "cannot write F (reason)".
std::string cannot(const char* what, const fs::path& file, int err) {
    return std::string("cannot ") + what + " " + file.string() + " (" +
           (err != 0 ? std::strerror(err) : "a test made it fail") + ")";
}

// Writes `bytes` to a sibling temporary file and renames it over `target`, so that a failure at
// any point leaves either the old file or the new one, never a half-written one. `fails` tells
// which step an injected fault stops at; `error` says what failed.
template <class FailAt>
bool replaceFile(const fs::path& target, const std::string& bytes, std::optional<unsigned> mode, FailAt fails,
                 std::string& error) {
    fs::path tmp = target;
    tmp += ".tmp" + std::to_string(::getpid());
    // Our own name, made afresh: whatever is left there (a file, a link) is not written through.
    ::unlink(tmp.c_str());
    errno = 0;
    Fd fd(fails(IniStore::WriteStep::OpenTemp)
              ? -1
              : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.get() < 0) return error = cannot("make", tmp, errno), false;
    const auto abandon = [&](const char* what) {
        error = cannot(what, tmp, errno);
        fd.closeNow();
        ::unlink(tmp.c_str());
        return false;
    };
    if (mode) ::fchmod(fd.get(), static_cast<mode_t>(*mode));

    // An injected write failure stops halfway, as a full disk would.
    const bool failWrite = fails(IniStore::WriteStep::Write);
    const std::size_t size = failWrite ? bytes.size() / 2 : bytes.size();
    errno = 0;
    if (!writeAll(fd.get(), bytes.data(), size) || failWrite) return abandon("write");
    if (::fsync(fd.get()) != 0 || fails(IniStore::WriteStep::Sync)) return abandon("sync");
    if (!fd.closeNow()) {
        error = cannot("write", tmp, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    errno = 0;
    if (fails(IniStore::WriteStep::Rename) || ::rename(tmp.c_str(), target.c_str()) != 0) {
        error = cannot("replace", target, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable. Some file systems cannot sync a folder; the new file is in
    // place either way, so this is best effort.
    Fd dirFd(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) ::fsync(dirFd.get());
    return true;
}

} // namespace

bool IniStore::keepBackup() {
    std::string first;
    for (int n = 0; n < kBackupNames; ++n) {
        const fs::path backup = backupName(target_, n);
        std::string error;
        errno = 0;
        const bool kept = failAt_ != WriteStep::Backup &&
                          replaceFile(
                              backup, asRead_, fileMode_, [](WriteStep) { return false; }, error);
        if (kept) {
            backupWritten_ = backup;
            return true;
        }
        if (first.empty()) first = failAt_ == WriteStep::Backup ? cannot("write", backup, 0) : error;
    }
    backupError_ = first;
    return false;
}

bool IniStore::writeFile(const std::string& text) {
    return replaceFile(
        target_, text, fileMode_, [&](WriteStep step) { return failAt_ == step; }, writeError_);
}

} // namespace engine
