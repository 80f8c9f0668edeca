/*
 * Gathers the pool tags as compile-time C strings in three groups: note views, success effects and
 * fail effects. The naming pattern differs between and within the groups, so a tag should be
 * picked by its constant and not built by adding a suffix to another tag. The values are plain
 * pointers, so equality has to be tested on the text.
 */
#pragma once
// Pool tags of the note views and the hit effects. Each tag equals its constant's name.
// The multi-lane switch note is pooled as "SwitchNote_Multiple", which has no constant here.

struct PoolName {
    // Note views.
    static constexpr const char* StandardNote = "StandardNote";
    static constexpr const char* StageNote = "StageNote";
    static constexpr const char* MiniNote = "MiniNote";
    // The four plain swipe views have no "Note" in their tags, while their hold forms do:
    // SwipeLeft goes with SwipeLeftNoteHold. Appending "Hold" to this tag would give
    // "SwipeLeftHold", which no constant holds.
    static constexpr const char* SwipeLeft = "SwipeLeft";
    static constexpr const char* SwipeRight = "SwipeRight";
    static constexpr const char* SwipeTop = "SwipeTop";
    static constexpr const char* SwipeBottom = "SwipeBottom";
    static constexpr const char* StandardNoteHold = "StandardNoteHold";
    static constexpr const char* StageNoteHold = "StageNoteHold";
    static constexpr const char* SwipeTopNoteHold = "SwipeTopNoteHold";
    static constexpr const char* SwipeBottomNoteHold = "SwipeBottomNoteHold";
    static constexpr const char* SwipeLeftNoteHold = "SwipeLeftNoteHold";
    static constexpr const char* SwipeRightNoteHold = "SwipeRightNoteHold";
    static constexpr const char* SwitchNote = "SwitchNote";
    static constexpr const char* SwitchSwipeTopNote = "SwitchSwipeTopNote";
    static constexpr const char* SwitchSwipeBottomNote = "SwitchSwipeBottomNote";
    static constexpr const char* SwitchSwipeLeftNote = "SwitchSwipeLeftNote";
    static constexpr const char* SwitchSwipeRightNote = "SwitchSwipeRightNote";
    // The diagonal views exist only with the Switch prefix; there is no plain or hold diagonal
    // among the views.
    static constexpr const char* SwitchSwipeLeftTopNote = "SwitchSwipeLeftTopNote";
    static constexpr const char* SwitchSwipeRightTopNote = "SwitchSwipeRightTopNote";
    static constexpr const char* SwitchSwipeLeftBottomNote = "SwitchSwipeLeftBottomNote";
    static constexpr const char* SwitchSwipeRightBottomNote = "SwitchSwipeRightBottomNote";

    // Touch (success) effects.
    static constexpr const char* StandardNoteTouch = "StandardNoteTouch";
    static constexpr const char* StageNoteTouch = "StageNoteTouch";
    static constexpr const char* MiniNoteTouch = "MiniNoteTouch";
    static constexpr const char* SwipeTopNoteTouch = "SwipeTopNoteTouch";
    static constexpr const char* SwipeBottomNoteTouch = "SwipeBottomNoteTouch";
    static constexpr const char* SwipeLeftNoteTouch = "SwipeLeftNoteTouch";
    static constexpr const char* SwipeRightNoteTouch = "SwipeRightNoteTouch";
    // The one success tag for holds: the group has no separate entries for stage or swipe holds,
    // although the views do.
    static constexpr const char* HoldNoteTouch = "HoldNoteTouch";
    // The diagonal effects drop the Switch prefix of their views: the view is
    // SwitchSwipeLeftTopNote, the effect SwipeLeftTopNoteTouch.
    static constexpr const char* SwipeLeftTopNoteTouch = "SwipeLeftTopNoteTouch";
    static constexpr const char* SwipeRightTopNoteTouch = "SwipeRightTopNoteTouch";
    static constexpr const char* SwipeLeftBottomNoteTouch = "SwipeLeftBottomNoteTouch";
    static constexpr const char* SwipeRightBottomNoteTouch = "SwipeRightBottomNoteTouch";

    // Fail effects.
    static constexpr const char* StandardNoteTouchFail = "StandardNoteTouchFail";
    static constexpr const char* StageNoteTouchFail = "StageNoteTouchFail";
    static constexpr const char* MiniNoteTouchFail = "MiniNoteTouchFail";
    static constexpr const char* HoldNoteTouchFail = "HoldNoteTouchFail";
    // Holds have two tags in this group, one ending in Fail and one in Miss, so code that handles
    // all hold failures has to cover both.
    static constexpr const char* HoldNoteTouchMiss = "HoldNoteTouchMiss";
    // The straight swipes use the short form SwipeTopFail, while the diagonals below end in
    // NoteTouchFail.
    static constexpr const char* SwipeTopFail = "SwipeTopFail";
    static constexpr const char* SwipeBottomFail = "SwipeBottomFail";
    static constexpr const char* SwipeLeftFail = "SwipeLeftFail";
    static constexpr const char* SwipeRightFail = "SwipeRightFail";
    // The switch fail tags have no counterpart in the success group, so a lookup that swaps
    // "TouchFail" for "Touch" finds nothing for them.
    static constexpr const char* SwitchNoteTouchFail = "SwitchNoteTouchFail";
    static constexpr const char* SwitchMultipleNoteTouchFail = "SwitchMultipleNoteTouchFail";
    static constexpr const char* SwipeLeftTopNoteTouchFail = "SwipeLeftTopNoteTouchFail";
    static constexpr const char* SwipeRightTopNoteTouchFail = "SwipeRightTopNoteTouchFail";
    static constexpr const char* SwipeLeftBottomNoteTouchFail = "SwipeLeftBottomNoteTouchFail";
    static constexpr const char* SwipeRightBottomNoteTouchFail = "SwipeRightBottomNoteTouchFail";
};
