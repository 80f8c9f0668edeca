#pragma once
// Shared set-up for the interface tests: a fresh engine, a 400 x 600 screen, one canvas at one
// pixel per unit and an event system; helpers to make rectangles and to read saved frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Screen::SetSize(400, 600);
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = go->AddComponent<Canvas>();
        root = AsRectTransform(go->transform());
        events = EventSystem::EnsureExists();
        Step();
    }
    void TearDown() override {
        if (frame) SDL_FreeSurface(frame);
        Engine::Get().Reset();
    }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) { Engine::Get().StepFrames(frames, dt); }

    // A rectangle at `pos` (its lower-left corner, relative to the parent's lower-left) of `size`.
    RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name, parent ? parent : root);
        auto* rt = AsRectTransform(go->transform());
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
        Image* img = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
        img->color = color;
        return img;
    }

    // Draws the current frame off-screen; pixels are read with y up, like screen positions.
    void Render() {
        if (frame) SDL_FreeSurface(frame);
        frame = RenderPipeline::RenderToSurface();
        ASSERT_NE(frame, nullptr);
    }
    Color32 Pixel(int x, int yUp) const {
        const int y = frame->h - 1 - yUp;
        const auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    static bool Near(Color32 a, Color32 b, int tol = 6) {
        return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
    }

    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
    EventSystem* events = nullptr;
    SDL_Surface* frame = nullptr;
};

}  // namespace engine::testing
