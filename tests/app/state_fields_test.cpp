// Every field of a GlobalState group is in its group's `fields` list, so the state dump (and the
// golden replays that compare dumps) cannot miss one: the test counts a group's members by how
// many initialisers it takes and holds that against the distinct fields the list visits.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "startup/global_state.hpp"

namespace {

// Converts to anything: one stands for one member's initialiser.
struct AnyInit {
    template <class T> constexpr operator T() const; // never called: unevaluated only
};

template <class T, std::size_t... I> constexpr bool initialisableWith(std::index_sequence<I...>) {
    return requires {
        T{(static_cast<void>(I), AnyInit{})...};
    };
}

// The number of members of the aggregate T: the most initialisers it takes.
template <class T, std::size_t N = 0> constexpr std::size_t memberCount() {
    if constexpr (initialisableWith<T>(std::make_index_sequence<N + 1>{}))
        return memberCount<T, N + 1>();
    else
        return N;
}

// The distinct members a group's list visits, and whether any name came twice.
template <class Group> std::pair<std::size_t, bool> listed() {
    Group group{};
    std::set<const void*> fields;
    std::set<std::string> names;
    bool nameTwice = false;
    Group::fields(group, [&](const char* name, auto& field, auto&&...) {
        fields.insert(&field);
        nameTwice |= !names.insert(name).second;
    });
    return {fields.size(), nameTwice};
}

// Members kept out of the dump on purpose, by group.
constexpr std::size_t kNotDumpedRun = 1; // levelSoundHandle: a handle of the audio backend

// A group made on a base part (StartUpVars on StartUpCommonVars) takes the base as one
// initialiser and lists the base's fields too: `baseMembers` adds them in.
template <class Group>
void expectEveryFieldListed(const char* group, std::size_t notDumped = 0, std::size_t baseMembers = 0) {
    const auto [count, nameTwice] = listed<Group>();
    EXPECT_EQ(count + notDumped, memberCount<Group>() + (baseMembers > 0 ? baseMembers - 1 : 0))
        << group << ": a field is declared but missing from its `fields` list (or listed twice)";
    EXPECT_FALSE(nameTwice) << group << ": two fields are dumped under one name";
}

TEST(StateFields, EveryGroupListsEveryFieldItDeclares) {
    expectEveryFieldListed<game::StartUpVars>("StartUpVars", 0, memberCount<game::StartUpCommonVars>());
    expectEveryFieldListed<game::TitleVars>("TitleVars");
    expectEveryFieldListed<game::LevelTableVars>("LevelTableVars");
    expectEveryFieldListed<game::RunVars>("RunVars", kNotDumpedRun);
    expectEveryFieldListed<game::ObstacleVars>("ObstacleVars");
}

// The counter itself sees a field that a list leaves out.
struct Planted {
    int listedOne = 0;
    std::string listedTwo;
    double forgotten = 0;
    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
        v("listedOne", s.listedOne);
        v("listedTwo", s.listedTwo);
    }
};

TEST(StateFields, ACountOfMembersCatchesAFieldLeftOutOfTheList) {
    EXPECT_EQ(memberCount<Planted>(), 3u);
    EXPECT_EQ(listed<Planted>().first, 2u);
}

} // namespace
