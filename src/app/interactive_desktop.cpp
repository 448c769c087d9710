// A desktop build plays in a window, one window game per settings folder.
#include "app/desktop_loop.hpp"
#include "app/instance_lock.hpp"
#include "app/interactive_loop.hpp"

namespace app {

int runInteractive(const Options& opts, const char* argv0) {
    // Held for the whole window game: a second one on the same settings refuses to start. A
    // read-only folder plays without it (the title says that progress cannot be saved).
    const InstanceLock lock(resolveDataDir(opts));
    if (const int refused = playOrRefuse(lock)) return refused;
    return runDesktop(opts, argv0);
}

} // namespace app
