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

// The distinct members a field list visits, and whether any name came twice.
template <class Record, class List> std::pair<std::size_t, bool> listedBy(List&& list) {
    Record record{};
    std::set<const void*> fields;
    std::set<std::string> names;
    bool nameTwice = false;
    list(record, [&](const char* name, auto& field, auto&&...) {
        fields.insert(&field);
        nameTwice |= !names.insert(name).second;
    });
    return {fields.size(), nameTwice};
}

template <class Group> std::pair<std::size_t, bool> listed() {
    return listedBy<Group>([](Group& g, auto&& v) { Group::fields(g, v); });
}

// Members kept out of the dump on purpose, by group.
constexpr std::size_t kNotDumpedRun = 1; // levelSoundHandle: a handle of the audio backend

void expectAllListed(const char* group, std::pair<std::size_t, bool> listed, std::size_t members,
                     std::size_t notDumped = 0) {
    EXPECT_EQ(listed.first + notDumped, members)
        << group << ": a field is declared but missing from its `fields` list (or listed twice)";
    EXPECT_FALSE(listed.second) << group << ": two fields are dumped under one name";
}

template <class Group> void expectEveryFieldListed(const char* group, std::size_t notDumped = 0) {
    expectAllListed(group, listed<Group>(), memberCount<Group>(), notDumped);
}

TEST(StateFields, EveryGroupListsEveryFieldItDeclares) {
    // The start-up group's two parts share one list, GlobalState::startUpFields.
    expectAllListed("StartUpVars and StartUpCommonVars",
                    listedBy<game::GlobalState>(
                        [](game::GlobalState& s, auto&& v) { game::GlobalState::startUpFields(s, v); }),
                    memberCount<game::StartUpVars>() + memberCount<game::StartUpCommonVars>());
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
