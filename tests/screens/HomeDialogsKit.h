#pragma once
// A scene with the dialog front end and the settings and profile dialogs' templates, a loaded
// player profile in a fresh writable folder, and helpers that touch the dialogs' buttons
// through the interface's pointer path and write the documentation frames (to
// TOLVA_DOCS_DIR when it is set).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/dialogs/FoundationDialogTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "screens/dialogs/HomeDialogs.h"
#include "shell/PlayerMe.h"
#include "tests/base/DialogTestScene.h"
#include "tests/engine/TempFolder.h"
#include "tests/shell/ShellTestKit.h"

namespace homedialogs {

class Fixture : public shelltest::RecordsFixture {
protected:
    void SetUp() override {
        RecordsFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        FoundationDialogTemplates::Register();
        HomeDialogs::Register();
        scene = std::make_unique<DialogTestScene>(std::vector<ControllerSetup>{
            {UIDialogName::DialogSettings},
            {UIDialogName::DialogProfile},
            {UIDialogName::DialogAccountDeletion},
            {UIDialogName::DialogSyncAudio},
            {UIDialogName::DialogDevMode},
            {UIDialogName::DialogConfirm},
            {UIDialogName::DialogMessage, true},
            {UIDialogName::DialogNoInternet, true},
        });
        engine::EventSystem::EnsureExists();
        me = PlayerMe::Instance();
        me->LoadModels();
    }
    void TearDown() override {
        scene.reset();
        RecordsFixture::TearDown();
        HomeDialogs::Unregister();
        FoundationDialogTemplates::Unregister();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().StepFrames(1, 1.0f / 60.0f);
    }
    static void StepSeconds(float seconds) { engine::Engine::Get().StepSeconds(seconds, 1.0f / 60.0f); }

    static engine::GameObject* FindIn(engine::Transform* t, const std::string& name) {
        if (!t) return nullptr;
        if (t->gameObject()->name() == name) return t->gameObject();
        for (int i = 0; i < t->childCount(); ++i)
            if (engine::GameObject* found = FindIn(t->GetChild(i), name)) return found;
        return nullptr;
    }
    // The object of that name inside the dialog's instance (made on its first show).
    engine::GameObject* Find(UIDialogName dialog, const std::string& name) const {
        auto it = scene->dialogManager->CacheDialogPrefabs().find(dialog);
        if (it == scene->dialogManager->CacheDialogPrefabs().end() || !it->second) return nullptr;
        return FindIn(it->second->transform(), name);
    }
    template <typename T>
    T* Dialog(UIDialogName name) const {
        auto it = scene->dialogManager->CacheDialogPrefabs().find(name);
        return it == scene->dialogManager->CacheDialogPrefabs().end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }
    // A touch on the object's centre, through the pointer path; false when it is not there or
    // not shown.
    bool Touch(UIDialogName dialog, const std::string& name, int settleFrames = 2) {
        engine::GameObject* go = Find(dialog, name);
        if (!go || !go->activeInHierarchy()) return false;
        engine::PointerInput::Click(engine::AsRectTransform(go->transform())->WorldRect().center());
        Step(settleFrames);
        return true;
    }
    static bool Shown(UIDialogName name) { return UIManager::IsDialogShowing(name); }

    static void Frame(const char* name) {
        const testkit::FramePicture picture(name);
        const std::string path = picture.string();
        ASSERT_TRUE(engine::Screenshot::SaveFrame(path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }

    std::unique_ptr<DialogTestScene> scene;
    PlayerMe* me = nullptr;
};

}  // namespace homedialogs
