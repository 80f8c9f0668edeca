#pragma once
// Note sizes shared by the lane-switch views, in world units along the track: every base note
// mesh is one STANDARD_NOTE_SIZE long, its pivot half way along it.
class NoteDefines {
public:
    static constexpr float STANDARD_NOTE_SIZE = 1.41339f;
    static constexpr float STANDARD_NOTE_SIZE_HALF = 0.706695f;
};
