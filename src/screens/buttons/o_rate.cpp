#include "screens/buttons/o_rate.hpp"

#include "screens/web_addresses.hpp"

namespace game {

void o_rate::onCreate() {
    o_button::onCreate();
    sprite = world().sprite("spr_rate");
}

void o_rate::onUserEvent(int n) {
    o_button::onUserEvent(n);
    if (n != 0) return;
    // A placeholder page leads nowhere: the click is all (as with no network).
    const std::string& page = webAddresses().storePage(world().services().platform());
    if (leadsSomewhere(page)) world().services().openUrl(page);
}

} // namespace game
