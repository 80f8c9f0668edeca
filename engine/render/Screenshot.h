#pragma once
// Saving frames as PNG files. Headless, the frame is drawn on demand into an off-screen
// surface; windowed, the shown frame is read back before it is presented. F12 in the window
// saves "tolva-<frame>.png" in the folder of TOLVA_SCREENSHOT_DIR (or the working folder).
#include <string>

struct SDL_Surface;

namespace engine {

class Screenshot {
public:
    // Draws the current frame off-screen and writes it to `path`; false (and a log line) on failure.
    static bool SaveFrame(const std::string& path, int width = 0, int height = 0);
    // The current frame as a new surface (free it with SDL_FreeSurface).
    static SDL_Surface* RenderFrameToSurface(int width = 0, int height = 0);
    // Windowed: the next presented frame is written to `path`. Headless: same as SaveFrame.
    static void CaptureNextFrame(const std::string& path);
    static bool SaveSurface(SDL_Surface* surface, const std::string& path);
    // Installs the F12 key and the present hook (done by the render module's set-up).
    static void Install();
};

}  // namespace engine
