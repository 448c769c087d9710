#pragma once
// The groups of GlobalState, one by one. A file that reads the run's fields includes
// startup/state/run_vars.hpp and writes `runVars(g()).obstPassed` (or `runVars(game.state())`);
// it never needs the whole record, so a field added to another group does not rebuild it.
namespace game {

struct GlobalState;
struct StartUpVars;
struct StartUpCommonVars; // the start-up group's widely read part (language, sound, fonts)
struct TitleVars;
struct LevelTableVars;
struct RunVars;
struct ObstacleVars;

StartUpVars& startUpVars(GlobalState& s);
const StartUpVars& startUpVars(const GlobalState& s);
StartUpCommonVars& startUpCommonVars(GlobalState& s);
const StartUpCommonVars& startUpCommonVars(const GlobalState& s);
TitleVars& titleVars(GlobalState& s);
const TitleVars& titleVars(const GlobalState& s);
LevelTableVars& levelTableVars(GlobalState& s);
const LevelTableVars& levelTableVars(const GlobalState& s);
RunVars& runVars(GlobalState& s);
const RunVars& runVars(const GlobalState& s);
ObstacleVars& obstacleVars(GlobalState& s);
const ObstacleVars& obstacleVars(const GlobalState& s);

} // namespace game
