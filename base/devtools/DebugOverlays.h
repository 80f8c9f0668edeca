#pragma once
// The two developer overlays, drawn on the engine's debug layer: the latest log lines, and
// the frame rate averaged over the last half second.
#include <deque>
#include <string>

#include "engine/ui/DebugGui.h"

class DebugConsoleOverlay : public engine::DebugGuiBehaviour {
public:
    static constexpr size_t MAX_LINES = 12;
    void OnDebugGui() override;
    const std::deque<std::string>& Lines() const { return lines_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::deque<std::string> lines_;
    int sink_ = 0;
};

class DebugFpsOverlay : public engine::DebugGuiBehaviour {
public:
    void OnDebugGui() override;
    float Fps() const { return fps_; }

protected:
    void Update() override;

private:
    float fps_ = 0;
    float elapsed_ = 0;
    int frames_ = 0;
};
