/*
 * Takes an exclusive flock on a file in the settings folder for the object's lifetime, and turns a
 * failed attempt into either a refusal to start or a warning.
 */
#include "app/instance_lock.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    std::error_code ec;
    // An error here is dropped because the open below then fails and supplies the reason.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kLockFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Kept because the second open overwrites errno, and the message should give the first
    // failure.
    const int err = errno;
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); // a read-only folder's lock file
    if (fd < 0) {
        why_ = "cannot make " + file.string() + " (" + std::strerror(err) + ")";
        return;
    }
    int rc = 0;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // With LOCK_NB a lock held elsewhere fails at once with EWOULDBLOCK; other errors leave
        // busy_ false, so play continues.
        busy_ = errno == EWOULDBLOCK;
        why_ = busy_ ? "Ovra Balloon is already running with the settings in " + folder.string()
                     : "cannot lock " + file.string() + " (" + std::strerror(errno) + ")";
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    // The file itself stays behind: only the flock counts, and the system drops it even after a
    // crash.
    if (fd_ >= 0) ::close(fd_); // closing lets the lock go
}

int playOrRefuse(const InstanceLock& lock) {
    if (lock.held()) return 0;
    if (lock.takenByAnother()) {
        std::fprintf(stderr, "ovra-balloon: %s\n", lock.why().c_str());
        return kAlreadyRunningExit;
    }
    std::fprintf(stderr, "ovra-balloon: %s; playing on without saving\n", lock.why().c_str());
    return 0;
}

} // namespace app
