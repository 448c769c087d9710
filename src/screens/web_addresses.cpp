/*
 * Holds one shared, changeable set of build-time addresses, made on the first call, and tests
 * whether an address has a usable host.
 */
#include "screens/web_addresses.hpp"

namespace game {

WebAddresses& webAddresses() {
    static WebAddresses addresses{OVRA_STORE_PAGE_ANDROID,  OVRA_STORE_PAGE_IOS,
                                  OVRA_STORE_PAGE_WINPHONE, OVRA_WEBSITE,
                                  OVRA_CONTACT_MAIL,        OVRA_PRIVACY_POLICY};
    return addresses;
}

bool leadsSomewhere(std::string_view address) {
    if (address.empty()) return false;
    std::string_view host = address;
    if (const auto scheme = host.find("://"); scheme != std::string_view::npos)
        host.remove_prefix(scheme + 3);
    if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    host = host.substr(0, host.find_first_of("/?#:"));
    constexpr std::string_view kReserved = ".example";
    // The leading dot makes this a whole-label match: "shop.example" and plain "example" are
    // refused, "myexample" passes. An address with nothing after its scheme is refused too.
    return !host.empty() && host != kReserved.substr(1) &&
           !(host.size() >= kReserved.size() && host.substr(host.size() - kReserved.size()) == kReserved);
}

} // namespace game
