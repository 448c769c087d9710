#pragma once
// One game per settings folder: the window game and a headless session both take an advisory
// lock on a file beside the settings file before they read anything, so two games never write one
// settings file at the same time (the game keeps the file in memory while it runs). The lock goes
// with the process (closed descriptor, crash or kill alike), so a stale lock file never keeps the
// game out. A folder that cannot hold a lock file (read-only) cannot hold progress either: the
// game plays on there without the lock. The save inspector only reads and takes no lock.
#include <filesystem>
#include <string>

namespace app {

class InstanceLock {
public:
    // Takes the lock on `folder`/kLockFileName (the folder is made if missing; a lock file
    // already there is locked even when it cannot be written). When another process holds it,
    // or the file cannot be made, held() is false and why() says so.
    explicit InstanceLock(const std::filesystem::path& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // True when the lock was refused because another game holds it.
    bool takenByAnother() const { return busy_; }
    const std::string& why() const { return why_; }

    static constexpr const char* kLockFileName = "ovra-balloon.lock";

private:
    int fd_ = -1;
    bool busy_ = false;
    std::string why_;
};

// Exit code of a game refused because another one runs on the same settings folder.
constexpr int kAlreadyRunningExit = 3;

// What a session does with its lock: 0 to play (the lock is held, or the folder cannot hold one,
// which is said on stderr), or kAlreadyRunningExit when another game holds it (said too).
int playOrRefuse(const InstanceLock& lock);

} // namespace app
