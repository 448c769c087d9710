// Fuzzes the command line: the input is argv, its arguments split at NUL bytes. Any arguments
// are taken or refused with a message; nothing else happens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"ovra-balloon"};
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    app::Options o;
    std::string error;
    const bool ok = app::parseOptions(static_cast<int>(args.size()), argv.data(), o, error);
    if (ok == !error.empty()) std::abort(); // a refusal always says why, and only a refusal
    if (ok && o.headless) {
        const long last = o.frames.value_or(app::kDefaultFrames);
        for (const long f : o.stateAt)
            if (f < 0 || f > last) std::abort();
        for (const auto& [f, path] : o.screenshots)
            if (f < 0 || f > last || path.empty()) std::abort();
    }
    return 0;
}
