/*
 * Records widgets into one shared list during the render phase and paints that list afterwards
 * from an overlay pass. Widget calls test the pointer at once, against the same y-up screen
 * rectangle that is later drawn. RunFrame rewinds the list, then runs the callbacks and after them
 * the enabled behaviours; Draw walks the entries in call order, so later widgets cover earlier
 * ones. EnsureInstalled hooks all of this into the engine once, on the first callback or
 * behaviour.
 */
#include "engine/ui/DebugGui.h"

#include <algorithm>
#include <map>

#include "engine/core/CallbackList.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Text.h"
#include "engine/ui/PointerInput.h"

namespace engine {

namespace {
enum class Kind { Box, Button, Slider, Label };
struct Widget {
    Kind kind;
    Rect rect;  // screen pixels, y up
    Color background;
    Color content;
    std::string text;
    float t = 0;  // slider position 0..1
    bool hot = false;
    bool active = false;
};

struct State {
    // Only the first `used` entries belong to the current frame. The rest are kept so that later
    // frames can reuse them and their text storage.
    std::vector<Widget> widgets;
    size_t used = 0;
    CallbackList<> callbacks;
    std::vector<WeakRef<DebugGuiBehaviour>> behaviours;
    bool inFrame = false;
};

State& S() {
    static State s;
    return s;
}

Rect ToScreen(Rect r) {
    // On a screen 1920 pixels high, a rectangle at y 10 with height 25 gets y = 1920 - 10 - 25 =
    // 1885, its bottom edge counted from the bottom.
    return {r.x, Screen::height() - r.y - r.height, r.width, r.height};
}

bool Inside(Rect r, Vector2 p) {
    // An empty rectangle never takes the pointer, so a zero-height button is drawn as a line but
    // cannot be pressed.
    return r.width > 0 && r.height > 0 && r.Contains(p);
}

// The returned reference holds only until the next Add, which may grow the vector and move its
// widgets. Reused entries carry last frame's values, so every field is written again here.
Widget& Add(Kind kind, Rect rect, std::string_view text) {
    State& s = S();
    if (s.used == s.widgets.size()) s.widgets.emplace_back();
    Widget& w = s.widgets[s.used++];
    w.kind = kind;
    w.rect = ToScreen(rect);
    w.background = DebugGui::backgroundColor;
    w.content = DebugGui::contentColor;
    w.text.assign(text.data(), text.size());
    w.t = 0;
    w.hot = w.active = false;
    return w;
}
}  // namespace

void DebugGui::Box(Rect rect, std::string_view text) {
    Add(Kind::Box, rect, text);
}

void DebugGui::Label(Rect rect, std::string_view text) {
    Add(Kind::Label, rect, text);
}

bool DebugGui::Button(Rect rect, std::string_view text) {
    Widget& w = Add(Kind::Button, rect, text);
    const PointerFrameState& f = PointerInput::frame();
    bool pressedHere = Inside(w.rect, f.pressPosition);
    w.hot = Inside(w.rect, f.position);
    // Tests where the press began, not where the pointer is now: the button stays active while
    // held, even after the pointer has slid off it.
    w.active = pressedHere && (f.held || f.pressedThisFrame);
    return f.releasedThisFrame && pressedHere && Inside(w.rect, f.releasePosition);
}

float DebugGui::HorizontalSlider(Rect rect, float value, float min, float max) {
    Widget& w = Add(Kind::Slider, rect, {});
    const PointerFrameState& f = PointerInput::frame();
    // A slider grabbed inside its rectangle keeps following the pointer outside it. The release
    // frame counts too, so the last position is not lost.
    bool grabbed = Inside(w.rect, f.pressPosition) && (f.held || f.pressedThisFrame || f.releasedThisFrame);
    if (grabbed && w.rect.width > 0) {
        Vector2 p = f.releasedThisFrame && !f.held ? f.releasePosition : f.position;
        float t = Mathf::Clamp01((p.x - w.rect.x) / w.rect.width);
        // With the slider at x 100 and 200 wide, a pointer at x 150 gives t = 0.25, which is 2.5
        // in the range 0 to 10.
        value = Mathf::LerpUnclamped(min, max, t);
        w.active = true;
    }
    // The range may run backwards, so the ends are sorted for the clamp but not for the position:
    // from 10 down to 0, a value of 7.5 gives (7.5 - 10) / (0 - 10) = 0.25. Equal ends would
    // divide by zero and give 0 instead.
    float lo = std::min(min, max), hi = std::max(min, max);
    value = Mathf::Clamp(value, lo, hi);
    w.t = max != min ? Mathf::Clamp01((value - min) / (max - min)) : 0.0f;
    return value;
}

int DebugGui::AddCallback(std::function<void()> callback) {
    EnsureInstalled();
    return S().callbacks.Add(std::move(callback));
}

void DebugGui::RemoveCallback(int id) {
    S().callbacks.Remove(id);
}

void DebugGui::RunFrame() {
    State& s = S();
    s.used = 0;
    // Saved and put back at the end, so a tint left set by one frame's hooks does not carry over
    // into the next.
    Color bg = backgroundColor, fg = contentColor;
    // Runs before the behaviours are counted, so one that OnEnable adds during a callback still
    // takes part in this frame.
    s.callbacks.Invoke();
    // Behaviours may enable or disable behaviours in their hook: while this walk runs, one that
    // is disabled only leaves an empty slot (dropped below), one enabled waits for the next frame.
    s.inFrame = true;
    const size_t count = s.behaviours.size();
    // Walks by index because a hook that enables a behaviour appends to this vector and may
    // reallocate it.
    for (size_t i = 0; i < count; ++i)
        if (DebugGuiBehaviour* b = s.behaviours[i].get(); b && b->isActiveAndEnabled()) b->OnDebugGui();
    s.inFrame = false;
    std::erase_if(s.behaviours, [](const WeakRef<DebugGuiBehaviour>& w) { return !w.get(); });
    backgroundColor = bg;
    contentColor = fg;
}

void DebugGui::Draw(Canvas2D& canvas) {
    State& s = S();
    TextSettings ts;
    ts.fontSize = fontSize;
    ts.alignment = TextAnchor::MiddleCenter;
    for (size_t i = 0; i < s.used; ++i) {
        const Widget& w = s.widgets[i];
        Rect r = w.rect;
        switch (w.kind) {
            case Kind::Box:
                canvas.FillRect(r, Color(0.1f, 0.1f, 0.1f, 0.75f) * w.background);
                ts.alignment = TextAnchor::UpperCenter;
                break;
            case Kind::Button: {
                float shade = w.active ? 0.25f : (w.hot ? 0.5f : 0.38f);
                Color c = Color(shade, shade, shade, 0.9f) * w.background;
                if (r.height <= 0) r = {r.x, r.y - 1, r.width, 2};  // a zero-height button is a line
                canvas.FillRect(r, c);
                ts.alignment = TextAnchor::MiddleCenter;
                break;
            }
            case Kind::Slider: {
                Rect track{r.x, r.y + r.height * 0.5f - 2, r.width, 4};
                canvas.FillRect(track, Color(0.3f, 0.3f, 0.3f, 0.9f) * w.background);
                float thumbW = std::min(12.0f, r.width);
                // The thumb travels the width less its own size, so it stays inside the slider:
                // 212 wide at t = 0.5 puts its left edge (212 - 12) * 0.5 = 100 in.
                Rect thumb{r.x + (r.width - thumbW) * w.t, r.y, thumbW, r.height};
                canvas.FillRect(thumb, Color(0.8f, 0.8f, 0.8f, 1.0f) * (w.active ? Color(1, 1, 0.7f) : Color::white()));
                break;
            }
            case Kind::Label:
                ts.alignment = TextAnchor::UpperLeft;
                break;
        }
        if (!w.text.empty() && r.height > 0) {
            ts.color = w.content;
            canvas.DrawText(w.text, r, ts);
        }
    }
}

int DebugGui::widgetCount() {
    return static_cast<int>(S().used);
}

void DebugGui::Reset() {
    State& s = S();
    s.used = 0;
    s.callbacks.Clear();
    s.behaviours.clear();
    backgroundColor = contentColor = Color::white();
    fontSize = 14;
}

void DebugGui::EnsureInstalled() {
    // survives Engine::Reset: its per-frame work and reset hook stay registered
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Before the render pipeline's frame, so that the window shows this frame's widgets.
    Engine::Get().AddSystem(FramePhase::Render, -100, [] { RunFrame(); });
    Engine::Get().AddResetHook([] { Reset(); });
    RenderPipeline::AddOverlayPass(1000, [](Canvas2D& canvas) { Draw(canvas); });
}

DebugGuiBehaviour::DebugGuiBehaviour() {
    DebugGui::EnsureInstalled();
}

void DebugGuiBehaviour::OnEnable() {
    S().behaviours.emplace_back(this);
}

void DebugGuiBehaviour::OnDisable() {
    State& s = S();
    // Erasing now would shift later entries under RunFrame's index, which runs to a count taken
    // beforehand, and some behaviours would be skipped.
    if (s.inFrame) {
        for (auto& w : s.behaviours)
            if (w.get() == this) w = WeakRef<DebugGuiBehaviour>();
        return;
    }
    std::erase_if(s.behaviours, [this](const WeakRef<DebugGuiBehaviour>& w) { return !w.get() || w.get() == this; });
}

}  // namespace engine
