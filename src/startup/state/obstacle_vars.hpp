#pragma once
// The obstacle group: reset when an obstacle controller is created. One of the five groups of GlobalState
// (startup/global_state.hpp); include the groups a file reads, and reach them through
// startup/state/groups.hpp. `fields` lists the dumped fields in dump order.
#include "startup/state/groups.hpp"
#include "startup/state/shown.hpp"

namespace game {

// --- Reset when an obstacle controller is created ----------------------------------------------
struct ObstacleVars {
    int createSwords = 1; // new obstacles are generated only while 1
    int xGapFrom = 120;
    int xGapTo = 140;
    int xGapFromMin = 90;
    int yGapFrom = 330;
    int yGapTo = 360;
    int yGapFromMin = 260;
    int gapReduced = 0;
    int birdSpeechShown = 0;

    template <class Self, class Visit> static void fields(Self& s, Visit&& v) {
        v("createSwords", s.createSwords);
        v("xGapFrom", s.xGapFrom);
        v("xGapTo", s.xGapTo);
        v("xGapFromMin", s.xGapFromMin);
        v("yGapFrom", s.yGapFrom);
        v("yGapTo", s.yGapTo);
        v("yGapFromMin", s.yGapFromMin);
        v("gapReduced", s.gapReduced);
        v("birdSpeechShown", s.birdSpeechShown);
    }
};

} // namespace game
