#pragma once
#include "app/options.hpp"

namespace app {
// Prints the decoded settings file as JSON on stdout and exits; never writes.
int printSave(const Options& opts);
}
