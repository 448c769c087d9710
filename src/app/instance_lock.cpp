/*
 * Holds an flock for as long as the object lives: the open descriptor carries the lock, and any
 * failure leaves fd_ at -1 with the reason in why_.
 */
#include "app/instance_lock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

InstanceLock::InstanceLock(const std::filesystem::path& folder) {
    std::error_code ec;
    // ec goes unread because a folder that could not be made fails the open below.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kLockFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why_ = "cannot open " + file.string() + " (" + std::strerror(errno) + ")";
        return;
    }
    int rc = 0;
    // A signal can interrupt flock, so only EINTR retries; LOCK_NB turns a held lock into
    // EWOULDBLOCK instead of a wait.
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        busy_ = errno == EWOULDBLOCK;
        why_ = busy_ ? "Ovra Balloon is already running with the settings in " + folder.string()
                     : "cannot lock " + file.string() + " (" + std::strerror(errno) + ")";
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_); // closing lets the lock go
}

} // namespace app
