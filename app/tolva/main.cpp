// tolva: the game. In a window when a display is there, or headless:
//   tolva --headless [--frames N] [--dt SECONDS]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: tolva [--headless] [--frames N] [--dt SECONDS]\n"
                 "  --headless     run without a window on the virtual clock\n"
                 "  --frames N     headless: frames to run (default 600)\n"
                 "  --dt SECONDS   headless: length of one frame (default 1/60)\n");
}

bool ParsePositive(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options;
    options.frames = 600;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        double v = 0;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc && ParsePositive(argv[i + 1], v)) {
            options.frames = static_cast<int>(v);
            ++i;
        } else if (arg == "--dt" && i + 1 < argc && ParsePositive(argv[i + 1], v)) {
            options.frameSeconds = static_cast<float>(v);
            ++i;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "tolva: unknown or incomplete argument '%s'\n", arg.c_str());
            Usage();
            return 1;
        }
    }
    if (!options.headless && !engine::Application::DisplayAvailable()) {
        std::fprintf(stderr, "tolva: no display found, running headless\n");
        options.headless = true;
    }
    return engine::Application::Run(options, [] {
        // Until the game's own scenes are in, the game starts on an empty scene.
        engine::SceneManager::RegisterScene("scene_empty", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("scene_empty");
    });
}
