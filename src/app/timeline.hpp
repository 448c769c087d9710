#pragma once
// Input timelines are the engine's (engine/timeline.hpp): the game's stored runs are timelines
// too. The loop drivers name them as their own.
#include "engine/timeline.hpp"

namespace app {

using engine::formatEvent;
using engine::kMaxTimelineBytes;
using engine::loadTimeline;
using engine::parseTimeline;
using engine::TimedEvent;
using engine::Timeline;
using engine::TimelineError;
using engine::TimelineRecorder;

} // namespace app
