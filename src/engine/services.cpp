/*
 * Converts platforms to names and back, the reverse search comparing against platformName() so
 * both directions share one spelling.
 */
#include "engine/services.hpp"

namespace engine {

const char* platformName(Platform p) {
    switch (p) {
    case Platform::Desktop: return "desktop";
    case Platform::Android: return "android";
    case Platform::Ios: return "ios";
    case Platform::WinPhone: return "winphone";
    }
    return "desktop";
}

bool platformFromName(std::string_view name, Platform& out) {
    for (Platform p : {Platform::Desktop, Platform::Android, Platform::Ios, Platform::WinPhone})
        if (name == platformName(p)) {
            out = p;
            return true;
        }
    // The match is case-sensitive, and an unknown name leaves out untouched.
    return false;
}

} // namespace engine
