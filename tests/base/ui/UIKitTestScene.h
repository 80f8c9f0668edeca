#pragma once
// A fresh engine with a canvas and an event system for the interface kit's tests, and the
// helpers they share: objects built inactive and switched on once their scene values are
// set (as the scene builders do), pointer events, and the virtual clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

class UIKitTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        go->AddComponent<engine::Canvas>();
        root = engine::AsRectTransform(go->transform());
        engine::EventSystem::EnsureExists();
        Step();
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    void Step(int frames = 1) { engine::Engine::Get().StepFrames(frames, FRAME); }
    void StepSeconds(float seconds) { engine::Engine::Get().StepSeconds(seconds, FRAME); }

    // An inactive interface object under `parent` (the canvas when null).
    engine::GameObject* MakeInactive(const std::string& name, engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent ? parent : root);
        go->SetActive(false);
        return go;
    }
    static engine::RectTransform* Rect(engine::GameObject* go) { return engine::AsRectTransform(go->transform()); }

    engine::PointerEventData pointer;
    engine::RectTransform* root = nullptr;
};
