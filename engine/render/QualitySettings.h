#pragma once
// Render quality as the game sets it: multisample count, render scale and the frame rate it
// aims at. Stored values: the windowed backend reads the target frame rate; the 2D renderer
// draws without multisampling whatever is asked.
namespace engine {

class QualitySettings {
public:
    // 0 or 1 is off; 2, 4 or 8 samples. Other values are rounded down to one of these.
    static int antiAliasing() { return antiAliasing_; }
    static void SetAntiAliasing(int samples);
    // Fraction of the screen resolution the scene is drawn at (0.1 .. 2).
    static float renderScale() { return renderScale_; }
    static void SetRenderScale(float scale);
    // Frames per second to aim for; -1 runs at the display's pace.
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps <= 0 ? -1 : fps; }
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : (count > 4 ? 4 : count); }
    static void Reset();

private:
    static inline int antiAliasing_ = 0;
    static inline float renderScale_ = 1.0f;
    static inline int targetFrameRate_ = -1;
    static inline int vSyncCount_ = 1;
};

}  // namespace engine
