/*
 * Hands out one group of the game's state as a reference into the same record, so nothing is
 * copied and writes reach the state itself. The conversions need the full GlobalState, which is
 * why they are defined here and not in the header.
 */
#include "startup/state/groups.hpp"

#include "startup/global_state.hpp"

namespace game {

StartUpVars& startUpVars(GlobalState& s) {
    return s;
}
const StartUpVars& startUpVars(const GlobalState& s) {
    return s;
}
StartUpCommonVars& startUpCommonVars(GlobalState& s) {
    return s;
}
const StartUpCommonVars& startUpCommonVars(const GlobalState& s) {
    return s;
}
TitleVars& titleVars(GlobalState& s) {
    return s;
}
const TitleVars& titleVars(const GlobalState& s) {
    return s;
}
LevelTableVars& levelTableVars(GlobalState& s) {
    return s;
}
const LevelTableVars& levelTableVars(const GlobalState& s) {
    return s;
}
RunVars& runVars(GlobalState& s) {
    return s;
}
const RunVars& runVars(const GlobalState& s) {
    return s;
}
ObstacleVars& obstacleVars(GlobalState& s) {
    return s;
}
const ObstacleVars& obstacleVars(const GlobalState& s) {
    return s;
}

} // namespace game
