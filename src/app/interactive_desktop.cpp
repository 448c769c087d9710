// A desktop build plays in a window, one window game per settings folder.
#include <cstdio>

#include "app/desktop_loop.hpp"
#include "app/instance_lock.hpp"
#include "app/interactive_loop.hpp"

namespace app {

int runInteractive(const Options& opts, const char* argv0) {
    // Held for the whole window game: a second one on the same settings refuses to start.
    const InstanceLock lock(resolveDataDir(opts));
    if (!lock.held()) {
        std::fprintf(stderr, "ovra-balloon: %s\n", lock.why().c_str());
        return lock.takenByAnother() ? kAlreadyRunningExit : 1;
    }
    return runDesktop(opts, argv0);
}

} // namespace app
