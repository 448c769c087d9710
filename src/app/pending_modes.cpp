// Temporary: the window, the headless runner and the save inspector each move to their own file.
#include <cstdio>

#include "app/desktop_loop.hpp"
#include "app/headless_runner.hpp"
#include "app/print_save.hpp"

namespace app {
int printSave(const Options&) { std::fputs("ovra-balloon: the save inspector is not built yet\n", stderr); return 1; }
} // namespace app
