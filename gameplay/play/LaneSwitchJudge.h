#pragma once
// The judgement of a lane-switch note (a held note whose path moves from lane to lane), on
// its path, its chart times and holding times alone (no scene objects): which lanes the path
// holds and from when it is on its last lane, whether the note ends like a hold or in a swipe,
// and from when that swipe is measured from where the finger is then rather than from where
// the touch began. The tap that starts the note and the ticks while it is held are a hold
// note's; the swipe that ends it, its window and auto play's swipe are SwipeEndJudge's. Every
// switch view of both generations asks here through one flow (notes/switch/LaneSwitchView.h).
//
// A path is the note's switch triples (lane, start, end), times in song seconds; a lane is
// stored as a float and read truncated toward zero, clamped to the three lanes.
#include <vector>

#include "common/GameEnums.h"

namespace LaneSwitchJudge {

// The lane a path value names.
int LaneOf(float value);

// The lanes of a path: its first and last triple's, and the lowest and highest on the way.
// A path of no whole triple holds the note's own lane throughout.
struct Lanes {
    int start = 0;
    int end = 0;
    int lowest = 0;
    int highest = 0;
};
Lanes LanesOf(const std::vector<float>& path, int noteLane);

// The holding time (from the note's perfect time) from which the path is on its last lane:
// the start of its last triple. 0 for a path of fewer than two triples (no lane to reach).
float LastLaneFrom(const std::vector<float>& path, float perfectTime);

// Which of a view's notes end in a swipe, as the view draws them: none (a plain end, also
// for a switch-swipe that the view draws without its arrow), the switch-swipes (types 15 to
// 18) it draws with their arrow tail, or every note it draws (a view made for swipe ends).
enum class SwipeEnds { None, SwitchSwipes, All };

// Whether the note's end is a swipe (SwipeEndJudge judges it) rather than a hold's end
// (the duration held, or the finger lifted, which is no miss).
bool EndsInSwipe(NoteType type, SwipeEnds drawn);

// The holding time from which a swipe is measured from where the finger is then: once the
// path is on its last lane, but no later than half a head's travel before the duration ends.
float FastSwipeAfter(float lastLaneFrom, float duration, float halfHeadTravelTime);

constexpr bool FastSwipeAllowed(float held, float fastSwipeAfter) {
    return held >= fastSwipeAfter;
}

// The rules of one note as its view draws it, fixed once its path is laid out.
struct Rules {
    bool endsInSwipe = false;
    float fastSwipeAfter = 0.0f;
};
// `path` is the path the view draws (a view may lengthen its rests so that every part can be
// drawn); the holding times count from the note's perfect time.
Rules RulesOf(NoteType type, SwipeEnds drawn, const std::vector<float>& path, float perfectTime, float duration,
              float halfHeadTravelTime);

}  // namespace LaneSwitchJudge
