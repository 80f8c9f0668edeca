#pragma once
// The clocks of one note view, in seconds of frame time since the spawner released it.

struct NoteLifeTime {
    // Time since release, including how late the release came.
    float elapsed = 0.0f;
    // Time spent moving, including the release lateness; the position follows from it.
    float moving = 0.0f;
    // Time held.
    float holding = 0.0f;
    // How late the tap that started a hold came against the perfect time (negative: early).
    float holdingDelta = 0.0f;
    // Travel time between the touch point and the note when the hold started.
    float holdingTapOffset = 0.0f;
    // Time towards the next hold tick.
    float holdingScoreElapsed = 0.0f;

    float TotalHolding() const { return holding + holdingDelta + holdingTapOffset; }
    void Reset() { *this = NoteLifeTime{}; }
};
