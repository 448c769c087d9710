// The command line's own promises: --help names every event a timeline may hold, and the
// settings and preferences folders follow the base-directory rules (a relative value is ignored).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "app/options.hpp"
#include "app/timeline.hpp"
#include "save/preferences.hpp"

namespace {

// Environment variables set (nullptr: unset) for the life of the object, then put back.
class Env {
public:
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Env() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first, it->second->c_str(), 1);
            else
                ::unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

} // namespace

TEST(Options, HelpNamesEveryTimelineEvent) {
    // The timeline's own list of what it knows, from its answer to an unknown event.
    std::istringstream text("1 wiggle\n");
    app::Timeline timeline;
    app::TimelineError error;
    ASSERT_FALSE(app::parseTimeline(text, timeline, error));
    const std::size_t open = error.message.find('(');
    ASSERT_NE(open, std::string::npos) << error.message;
    const std::string known = error.message.substr(open);
    const std::regex name("[a-z]+-[a-z]+|suspend");
    int names = 0;
    for (auto it = std::sregex_iterator(known.begin(), known.end(), name); it != std::sregex_iterator();
         ++it) {
        ++names;
        EXPECT_NE(app::usage().find("FRAME " + it->str()), std::string::npos)
            << it->str() << " is not in --help";
    }
    EXPECT_GE(names, 9) << known;
}

TEST(Options, RelativeBaseFoldersAreIgnored) {
    struct Case {
        const char* data;
        const char* config;
        const char* home;
        const char* dataDir;
        const char* preferences;
    };
    const Case cases[] = {
        {"/srv/d", "/srv/c", "/home/p", "/srv/d/ovra-balloon", "/srv/c/ovra-balloon/preferences.ini"},
        {"reldata", "relconf", "/home/p", "/home/p/.local/share/ovra-balloon",
         "/home/p/.config/ovra-balloon/preferences.ini"},
        {"./d", "~/c", "/home/p", "/home/p/.local/share/ovra-balloon",
         "/home/p/.config/ovra-balloon/preferences.ini"},
        {"", "", "/home/p", "/home/p/.local/share/ovra-balloon",
         "/home/p/.config/ovra-balloon/preferences.ini"},
        {nullptr, nullptr, nullptr, "ovra-balloon-data", ""}, // nowhere to go: no preferences
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data ? c.data : "(unset)") + ", " + (c.config ? c.config : "(unset)"));
        Env env;
        env.set("XDG_DATA_HOME", c.data);
        env.set("XDG_CONFIG_HOME", c.config);
        env.set("HOME", c.home);
        EXPECT_EQ(app::resolveDataDir(app::Options{}), c.dataDir);
        EXPECT_EQ(game::defaultPreferencesFile().string(), c.preferences);
    }
}
