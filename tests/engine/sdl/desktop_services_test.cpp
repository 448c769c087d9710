// What the desktop does of the platform's services: which addresses it opens and how, and
// whether it counts as online.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "engine/sdl/desktop_services.hpp"

using engine::sdl::DesktopServices;

namespace {

TEST(DesktopServices, OnlyWebAndMailAddressesAreOpened) {
    const std::pair<const char*, bool> table[] = {
        {"https://example.org/game", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"-e rm", false},
        {"https:", false},
        {"mailto:", false},
        {"", false},
        {"ftp://example.org", false},
    };
    for (auto [url, ok] : table)
        EXPECT_EQ(DesktopServices::openable(url), ok) << url;
}

TEST(DesktopServices, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
    const auto dir = std::filesystem::temp_directory_path() / "ovra_opener_test";
    std::filesystem::create_directories(dir);
    const auto opener = dir / "opener";
    const auto out = dir / "args";
    std::filesystem::remove(out);
    {
        std::ofstream s(opener);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out.string() << "'\n";
    }
    chmod(opener.c_str(), 0755);
    const std::string url = "https://example.org/?q=a;b&c=$(touch " + (dir / "pwned").string() + ")`id`";
    DesktopServices services(opener.string());
    services.openUrl(url);
    services.openUrl("file:///etc/passwd"); // refused: no second run of the opener
    services.waitForOpeners();
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned")); // no shell ever read the address
    std::filesystem::remove_all(dir);
}

TEST(DesktopServices, OnlineMeansADefaultRouteThatIsUp) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
    EXPECT_TRUE(
        DesktopServices::hasDefaultRoute(header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\n"));
    EXPECT_FALSE(
        DesktopServices::hasDefaultRoute(header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\n"));
    EXPECT_FALSE(
        DesktopServices::hasDefaultRoute(header + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\n"));
    EXPECT_FALSE(DesktopServices::hasDefaultRoute(header));
    DesktopServices forced;
    forced.forceNetwork(false);
    EXPECT_FALSE(forced.networkAvailable());
    forced.forceNetwork(true);
    EXPECT_TRUE(forced.networkAvailable());
}

} // namespace
