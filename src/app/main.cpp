// ovra-balloon: the game in a window or a web page, or headless for tests and traces, or the save inspector.
#include <cstdio>

#include "app/headless_runner.hpp"
#include "app/interactive_loop.hpp"
#include "app/options.hpp"
#include "app/print_save.hpp"

int main(int argc, char** argv) {
    app::Options opts;
    std::string error;
    if (!app::parseOptions(argc, argv, opts, error)) {
        std::fprintf(stderr, "ovra-balloon: %s\n", error.c_str());
        return 2;
    }
    if (opts.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    if (opts.version) {
        std::printf("ovra-balloon %s\n", OVRA_VERSION);
        return 0;
    }
    if (opts.printSave) return app::printSave(opts);
    if (opts.headless) return app::runHeadless(opts, argv[0]);
    return app::runInteractive(opts, argv[0]);
}
