/*
 * Derives the lanes, times and end rule of a lane-switch note purely from its arguments, keeping
 * no state. RulesOf combines the other functions' answers into one record.
 */
#include "gameplay/play/LaneSwitchJudge.h"

#include <algorithm>

namespace LaneSwitchJudge {

int LaneOf(float value) {
    return std::clamp(static_cast<int>(value), 0, 2);
}

Lanes LanesOf(const std::vector<float>& path, int noteLane) {
    // Integer division drops an incomplete tail: seven values count as two triples.
    const size_t triples = path.size() / 3;
    if (triples == 0) {
        const int lane = std::clamp(noteLane, 0, 2);
        return {lane, lane, lane, lane};
    }
    Lanes lanes;
    lanes.start = lanes.lowest = lanes.highest = LaneOf(path[0]);
    for (size_t k = 0; k < triples * 3; k += 3) {
        const int lane = LaneOf(path[k]);
        lanes.lowest = std::min(lanes.lowest, lane);
        lanes.highest = std::max(lanes.highest, lane);
        lanes.end = lane;
    }
    return lanes;
}

float LastLaneFrom(const std::vector<float>& path, float perfectTime) {
    const size_t triples = path.size() / 3;
    if (triples < 2) return 0.0f;
    // Index 1 of the last triple is its start. With path {0, 10, 11, 2, 11, 12} and perfect time
    // 10 this reads 11 and gives 1.
    return path[(triples - 1) * 3 + 1] - perfectTime;
}

bool EndsInSwipe(NoteType type, SwipeEnds drawn) {
    switch (drawn) {
        case SwipeEnds::None:
            return false;
        case SwipeEnds::SwitchSwipes:
            return type == NoteType::SwitchSwipeTop || type == NoteType::SwitchSwipeBottom ||
                   type == NoteType::SwitchSwipeLeft || type == NoteType::SwitchSwipeRight;
        case SwipeEnds::All:
            return true;
    }
    return false;
}

float FastSwipeAfter(float lastLaneFrom, float duration, float halfHeadTravelTime) {
    // With duration 2 and half a head's travel 0.25, a last lane reached at 1 gives 1, but one
    // reached at 1.9 is capped to 1.75.
    return std::min(lastLaneFrom, duration - halfHeadTravelTime);
}

Rules RulesOf(NoteType type, SwipeEnds drawn, const std::vector<float>& path, float perfectTime, float duration,
              float halfHeadTravelTime) {
    Rules rules;
    rules.endsInSwipe = EndsInSwipe(type, drawn);
    rules.fastSwipeAfter = FastSwipeAfter(LastLaneFrom(path, perfectTime), duration, halfHeadTravelTime);
    return rules;
}

}  // namespace LaneSwitchJudge
