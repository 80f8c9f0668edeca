#pragma once
// The frame-rate probe of the play scene. Trigger_WaitingForStartGame returns at once; over
// the next seconds it measures the frame rate and chooses the target frame rate (60, or the
// display's rate) and whether anti-aliasing may stay on, announcing the choice with
// "ENABLE_ANTIALIAS". Destroyed mid-probe, it stops its measurement and its watch.
#include <cstdint>

#include "engine/core/Component.h"

class AdaptiveFps : public engine::Component {
public:
    static constexpr bool DISABLE = false;
    // The average below which the game is held at 60 frames per second.
    static constexpr int LOW_FPS = 40;

    void Trigger_WaitingForStartGame();

protected:
    void OnDestroy() override;

private:
    void OnFirstResult(int16_t average);
    void OnAntialiasResult(int16_t average);
    void OnLowFps(int16_t average);
    static void SetFps(int fps);
    static int SetFpsMaximum();
    static void SendAntialias(bool on);
    bool probing_ = false;
};
