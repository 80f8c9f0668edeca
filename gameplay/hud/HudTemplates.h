#pragma once
// Builds the play HUD: a screen canvas under the start prompts with the score panel at the
// top, the progress dial and shield counter at the top left, the pause button at the top
// right, and the tap ratings, streak badges and banners over the lanes.
class ActionPhaseUI;
class PlayClock;

class HudTemplates {
public:
    static constexpr const char* OBJECT_NAME = "ActionPhaseUI";
    static constexpr int HUD_SORTING_ORDER = 40;

    static ActionPhaseUI* Build(PlayClock* clock);
};
