/*
 * Converts platforms to and from their lowercase names, and formats the machine's local date as
 * text.
 */
#include "engine/services.hpp"

#include <cstdio>
#include <ctime>

namespace engine {

const char* platformName(Platform p) {
    switch (p) {
    case Platform::Desktop:
        return "desktop";
    case Platform::Android:
        return "android";
    case Platform::Ios:
        return "ios";
    case Platform::WinPhone:
        return "winphone";
    }
    return "desktop";
}

// Matches exactly, against platformName's own spellings; a new platform must also join this list.
// On false, out is left untouched.
bool platformFromName(std::string_view name, Platform& out) {
    for (Platform p : {Platform::Desktop, Platform::Android, Platform::Ios, Platform::WinPhone})
        if (name == platformName(p)) {
            out = p;
            return true;
        }
    return false;
}

std::string machineLocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return {};
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0, so 124, 0, 5 gives 2024-01-05.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

} // namespace engine
