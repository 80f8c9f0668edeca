#pragma once
// The screen (window or headless surface) in pixels. The application backend keeps it
// current; everything else reads it.
#include "engine/core/Math.h"
#include "engine/core/ResetRegistrar.h"

namespace engine {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static int refreshRate() { return refreshRate_; }
    // The part of the screen not covered by notches or rounded corners, in pixels (y up).
    static Rect safeArea() { return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }

    static void SetSize(int w, int h) {
        width_ = w > 0 ? w : 1;
        height_ = h > 0 ? h : 1;
    }
    static void SetDpi(float dpi) { dpi_ = dpi; }
    static void SetRefreshRate(int hz) { refreshRate_ = hz; }
    static void SetSafeArea(Rect r) { safeArea_ = r; }

private:
    // A portrait phone by default, so headless runs lay out like the device.
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 420.0f;
    static inline int refreshRate_ = 60;
    static inline Rect safeArea_{};
    // A fresh engine after Engine::Reset: the portrait phone again (the host sets the real
    // size when it opens).
    static inline const ResetToInitial kResetStatics{width_, height_, dpi_, refreshRate_, safeArea_};
};

}  // namespace engine
