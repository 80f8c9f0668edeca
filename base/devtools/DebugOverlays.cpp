/*
 * Feeds and draws two debug overlays. The console one registers a log sink while enabled, and
 * lines travel from the sink through the main thread queue into a bounded list that drawing reads.
 * The frame rate one counts frames in Update() and draws the last finished average.
 */
#include "base/devtools/DebugOverlays.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

void DebugConsoleOverlay::OnEnable() {
    engine::DebugGuiBehaviour::OnEnable();
    // A posted line can run after the overlay is destroyed, so the callbacks hold a weak handle,
    // not this.
    engine::WeakRef<DebugConsoleOverlay> self(this);
    // Sinks may be called from any thread: the line reaches the overlay on the main thread.
    sink_ = engine::Log::AddSink([self](engine::LogLevel, std::string_view text) {
        // The text is copied because the view may not outlive the sink call.
        engine::MainThreadQueue::Post([self, line = std::string(text)] {
            DebugConsoleOverlay* me = self.get();
            if (!me) return;
            me->lines_.push_back(line);
            while (me->lines_.size() > MAX_LINES) me->lines_.pop_front();
        });
    });
}

void DebugConsoleOverlay::OnDisable() {
    // Lines already collected stay and show again on the next enable.
    engine::Log::RemoveSink(sink_);
    sink_ = 0;
    engine::DebugGuiBehaviour::OnDisable();
}

void DebugConsoleOverlay::OnDebugGui() {
    const float w = static_cast<float>(engine::Screen::width());
    engine::DebugGui::Box({10, 60, w - 20, 24.0f * static_cast<float>(MAX_LINES) + 10}, "");
    float y = 65;
    for (const auto& line : lines_) {
        engine::DebugGui::Label({16, y, w - 32, 22}, line);
        y += 24;
    }
}

void DebugFpsOverlay::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime();
    ++frames_;
    // 30 frames in 0.5 seconds give 60; until the first half second has passed the value is 0.
    if (elapsed_ >= 0.5f) {
        fps_ = static_cast<float>(frames_) / elapsed_;
        elapsed_ = 0;
        frames_ = 0;
    }
}

void DebugFpsOverlay::OnDebugGui() {
    char text[32];
    std::snprintf(text, sizeof(text), "%.0f FPS", static_cast<double>(fps_));
    engine::DebugGui::Box({10, 10, 120, 40}, text);
}
