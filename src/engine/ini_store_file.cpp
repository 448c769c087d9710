// The file side of the INI store: reading the file at open and the atomic write at close.
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/ini_store.hpp"

namespace engine {

namespace {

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

} // namespace

IniStore IniStore::open(const std::filesystem::path& file) {
    IniStore store;
    store.file_ = file;
    store.hasFile_ = true;

    // Non-blocking so that a FIFO in the file's place cannot stall the game; it is refused below.
    Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        store.readFailed_ = errno != ENOENT; // no file yet: an empty store that may create it
        return store;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) {
        store.readFailed_ = true;
        return store;
    }
    store.fileMode_ = static_cast<unsigned>(st.st_mode & 07777);

    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            store.readFailed_ = true;
            return store;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > kMaxFileBytes) { // it grew while being read
            store.readFailed_ = true;
            return store;
        }
    }
    store.parseText(text);
    return store;
}

bool IniStore::close() {
    if (!dirty_) return true;
    if (readFailed_ || !hasFile_) return false;
    const std::string text = toText();
    if (text.size() > kMaxFileBytes) return false;
    if (!writeFile(text)) return false; // still dirty: a later close may try again
    dirty_ = false;
    if (observer_) {
        for (const auto& [section, key] : written_) {
            if (const std::string* v = lookup(section, key)) observer_(section, key, *v);
        }
    }
    written_.clear();
    return true;
}

bool IniStore::writeFile(const std::string& text) {
    // Write a sibling file and rename it over the old one, so that a failure at any point leaves
    // either the old file or the new one, never a half-written one.
    std::filesystem::path tmp = file_;
    tmp += ".tmp" + std::to_string(::getpid());
    const auto failAt = [&](WriteStep step) { return failAt_ == step; };

    Fd fd(failAt(WriteStep::OpenTemp)
              ? -1
              : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.get() < 0) return false;
    const auto abandon = [&] {
        fd.closeNow();
        ::unlink(tmp.c_str());
        return false;
    };
    if (fileMode_) ::fchmod(fd.get(), static_cast<mode_t>(*fileMode_));

    // An injected write failure stops halfway, as a full disk would.
    const std::size_t size = failAt(WriteStep::Write) ? text.size() / 2 : text.size();
    if (!writeAll(fd.get(), text.data(), size) || failAt(WriteStep::Write)) return abandon();
    if (::fsync(fd.get()) != 0 || failAt(WriteStep::Sync)) return abandon();
    if (!fd.closeNow()) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (failAt(WriteStep::Rename) || ::rename(tmp.c_str(), file_.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }

    // Make the rename itself durable. Some file systems cannot sync a folder; the new file is in
    // place either way, so this is best effort.
    const std::filesystem::path dir = file_.has_parent_path() ? file_.parent_path() : ".";
    Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0) ::fsync(dirFd.get());
    return true;
}

} // namespace engine
