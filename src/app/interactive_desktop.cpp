// A desktop build plays in a window.
#include "app/desktop_loop.hpp"
#include "app/interactive_loop.hpp"

namespace app {

int runInteractive(const Options& opts, const char* argv0) {
    return runDesktop(opts, argv0);
}

} // namespace app
