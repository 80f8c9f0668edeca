// tolva-sample: what the engine draws, without the game. Three lanes in perspective with notes
// sliding towards the camera, a button and a scrolling list of 1,000 rows.
//   tolva-sample [--headless] [--frames N] [--screenshot PATH]
// Headless it runs N frames (default 120) on the virtual clock; with --screenshot it saves the
// last frame as a PNG (in a window: the next frame shown).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Screenshot.h"
#include "engine/render/samples/LaneDemo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/samples/UISample.h"

int main(int argc, char** argv) {
    engine::AppOptions options;
    options.frames = 120;
    options.title = "Tolva engine sample";
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
            if (options.frames <= 0) {
                std::fprintf(stderr, "tolva-sample: --frames needs a positive count\n");
                return 1;
            }
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            std::fprintf(stderr, "usage: tolva-sample [--headless] [--frames N] [--screenshot PATH]\n");
            return 1;
        }
    }
    if (!options.headless && !engine::Application::DisplayAvailable()) {
        std::fprintf(stderr, "tolva-sample: no display found, running headless\n");
        options.headless = true;
    }
    int code = engine::Application::Run(options, [&] {
        engine::SceneManager::RegisterScene("sample", [](engine::Scene&) {
            engine::samples::BuildLaneDemo();
            engine::UISample* ui = engine::UISampleBuilder::Build(1000);
            // The list takes the lower third, so the lanes show above it.
            if (auto* rt = engine::AsRectTransform(ui->list->transform())) {
                rt->SetAnchors({0, 0}, {1, 0.36f});
                rt->SetOffsetMin({40, 40});
                rt->SetOffsetMax({-40, 0});
            }
        });
        engine::SceneManager::LoadScene("sample");
        if (!screenshot.empty() && !options.headless) engine::Screenshot::CaptureNextFrame(screenshot);
    });
    if (code == 0 && !screenshot.empty() && options.headless) {
        if (!engine::Screenshot::SaveFrame(screenshot)) {
            std::fprintf(stderr, "tolva-sample: could not save %s\n", screenshot.c_str());
            return 1;
        }
    }
    return code;
}
