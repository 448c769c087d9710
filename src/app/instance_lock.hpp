#pragma once
// One window game per settings folder: the window build takes an advisory lock on a file beside
// the settings file before it reads anything, so two games never write one settings file at the
// same time. The lock goes with the process (closed descriptor, crash or kill alike), so a stale
// lock file never keeps the game out.
#include <filesystem>
#include <string>

namespace app {

class InstanceLock {
public:
    // Takes the lock on `folder`/kLockFileName (the folder is made if missing). When another
    // process holds it, or the file cannot be made, held() is false and why() says so.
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

// Exit code of a window game refused because another one runs on the same settings folder.
constexpr int kAlreadyRunningExit = 3;

} // namespace app
