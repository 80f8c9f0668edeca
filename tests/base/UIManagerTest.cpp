/*
 * Drives the static UIManager calls through a small scene and checks which dialog instance
 * results, where it sits among its siblings, and which events and log lines appear. A show looks
 * up the name's controller, takes the cached dialog or builds one from its template, places it and
 * calls Shown; a hide calls Hidden and disables or destroys the object, depending on the
 * controller. ProbeDialog records those calls, g_builds counts template copies, and the fixture's
 * two vectors collect the events. A template must be registered before a show can build from it,
 * and destruction or a postponed show needs a frame to complete.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "DialogTestScene.h"
#include "base/dialogs/DialogMessage.h"
#include "base/dialogs/FoundationDialogTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"

using engine::Engine;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using HideAction = UIDialogController::HideAction;

namespace {

// A dialog that records what the framework does to it.
class ProbeDialog : public BaseDialog {
public:
    int shown = 0;
    int hidden = 0;
    int keyBacks = 0;
    std::any lastParameter;
    // Makes the dialog close itself from inside its own Shown call, the case where a close arrives
    // before the show has finished.
    bool closeInShown = false;
    bool showAgainInHidden = false;

    void Shown() override {
        ++shown;
        lastParameter = Parameter();
        if (closeInShown) Close();
    }
    void Hidden() override {
        ++hidden;
        if (showAgainInHidden) {
            showAgainInHidden = false;
            // The parameter is wrapped in std::string because any_cast needs the exact stored
            // type; a bare literal would be held as const char* and the cast to std::string would
            // throw.
            UIManager::ShowDialog(dialogName, std::string("again"));
        }
    }
    void OnKeyBack() override { ++keyBacks; }
};

// Counts BuildProbe calls. It outlives a single test, so SetUp sets it to zero; a template that a
// test registers with a lambda of its own does not add to it.
int g_builds = 0;

GameObject* BuildProbe(engine::Transform* parent) {
    ++g_builds;
    auto* go = GameObject::CreateWith<engine::RectTransform>("Probe", parent);
    go->AddComponent<ProbeDialog>();
    return go;
}

// Each entry is the last part of a template path and has to match the spelling of its UIDialogName
// value, since the load uses Prefabs/Dialogs/ plus that name. Names left out, such as
// DialogLoading, have no template unless SetUp or a test registers one.
const char* const PROBE_DIALOGS[] = {"DialogConfirm", "DialogSettings", "DialogPause",
                                     "DialogProfile", "DialogRating",   "DialogCrossPromo"};

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        g_builds = 0;
        for (const char* name : PROBE_DIALOGS)
            engine::Templates::Register(std::string("Prefabs/Dialogs/") + name, BuildProbe);
        // A template that carries no dialog.
        engine::Templates::Register("Prefabs/Dialogs/DialogRename",
                                    [](engine::Transform* p) { return GameObject::Create("NotADialog", p); });
        UIManager::onDialogShown.AddListener([this](UIDialogName n) { shownEvents.push_back(n); });
        UIManager::onDialogHidden.AddListener([this](UIDialogName n) { hiddenEvents.push_back(n); });
    }
    void TearDown() override {
        for (const char* name : PROBE_DIALOGS) engine::Templates::Unregister(std::string("Prefabs/Dialogs/") + name);
        engine::Templates::Unregister("Prefabs/Dialogs/DialogRename");
        Engine::Get().Reset();
    }

    // Shows a dialog and returns it, or null when it is not open afterwards, for instance because
    // the name has no controller, the template failed or the dialog closed itself.
    static ProbeDialog* Open(UIDialogName name, std::any ps = {}) {
        UIManager::ShowDialog(name, std::move(ps));
        return dynamic_cast<ProbeDialog*>(UIManager::GetOpenDialog(name));
    }
    static void Frame() { Engine::Get().StepFrame(1.0f / 60.0f); }

    std::vector<UIDialogName> shownEvents, hiddenEvents;
};

}  // namespace

TEST_F(UIManagerTest, FirstShowBuildsTheTemplateAndLaterShowsReuseTheInstance) {
    DialogTestScene scene({{UIDialogName::DialogConfirm}});
    LogCapture log;
    ProbeDialog* first = Open(UIDialogName::DialogConfirm, 7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(g_builds, 1);
    EXPECT_EQ(first->state, DialogState::Shown);
    EXPECT_EQ(first->dialogName, UIDialogName::DialogConfirm);
    EXPECT_EQ(first->transform()->parent(), scene.rectView);
    EXPECT_EQ(std::any_cast<int>(first->lastParameter), 7);
    EXPECT_NE(first->canvasGroup.get(), nullptr);  // added at binding
    EXPECT_FALSE(log.Contains("Load dialog from cache"));

    UIManager::HideDialog(UIDialogName::DialogConfirm);
    EXPECT_EQ(first->state, DialogState::Hidden);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(UIManager::GetOpenDialog(UIDialogName::DialogConfirm), nullptr);
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogConfirm));

    ProbeDialog* second = Open(UIDialogName::DialogConfirm, std::string("next"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(g_builds, 1);
    EXPECT_EQ(second->shown, 2);
    EXPECT_EQ(std::any_cast<std::string>(second->lastParameter), "next");
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(shownEvents.size(), 2u);
    EXPECT_EQ(hiddenEvents, std::vector<UIDialogName>{UIDialogName::DialogConfirm});
}

TEST_F(UIManagerTest, ShowingAShownDialogWarnsAndPresentsItAgain) {
    DialogTestScene scene({{UIDialogName::DialogConfirm}});
    ProbeDialog* dialog = Open(UIDialogName::DialogConfirm, 1);
    LogCapture log;
    UIManager::ShowDialog(UIDialogName::DialogConfirm, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Already Show DialogConfirm"));
    EXPECT_EQ(dialog->shown, 2);
    EXPECT_EQ(std::any_cast<int>(dialog->lastParameter), 2);
    EXPECT_EQ(dialog->state, DialogState::Shown);
    EXPECT_EQ(shownEvents.size(), 2u);
}

TEST_F(UIManagerTest, HideAndShowOfNamesWithoutADialogOrController) {
    DialogTestScene scene({{UIDialogName::DialogConfirm}});
    LogCapture log;
    // A registered name that was never shown: nothing happens, but the event is raised.
    UIManager::HideDialog(UIDialogName::DialogConfirm);
    EXPECT_EQ(hiddenEvents, std::vector<UIDialogName>{UIDialogName::DialogConfirm});
    EXPECT_EQ(g_builds, 0);
    // A name without a controller: a warning, no event either way.
    UIManager::ShowDialog(UIDialogName::DialogFeedback);
    UIManager::HideDialog(UIDialogName::DialogFeedback);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can't show dialog DialogFeedback"));
    EXPECT_TRUE(shownEvents.empty());
    EXPECT_EQ(hiddenEvents.size(), 1u);
}

TEST_F(UIManagerTest, WithoutAManagerEveryOperationIsNeutral) {
    UIManager::ShowDialog(UIDialogName::DialogConfirm);
    UIManager::ShowLoading();
    UIManager::HideAllDialog();
    UIManager::DestroyAllDialog();
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogConfirm));
    EXPECT_EQ(UIManager::GetOpenDialog(UIDialogName::DialogConfirm), nullptr);
    EXPECT_TRUE(shownEvents.empty());
    EXPECT_EQ(g_builds, 0);
    // A manager whose dialog manager is gone counts as none.
    DialogTestScene scene({{UIDialogName::DialogConfirm}});
    // No frame is stepped after this, so the manager has to count as gone as soon as it is marked
    // for destruction.
    engine::Object::Destroy(scene.dialogManager->gameObject());
    UIManager::ShowDialog(UIDialogName::DialogConfirm);
    EXPECT_EQ(g_builds, 0);
}

TEST_F(UIManagerTest, NormalDialogsOpenBelowAlwaysOnTopOnesAndAboveEachOther) {
    // The values in braces are, in order, the name, always-on-top, the hide action, modal and show
    // effect. Left out, they mean not on top, disabled on hide, modal and with effect.
    DialogTestScene scene({{UIDialogName::DialogConfirm},
                           {UIDialogName::DialogSettings},
                           {UIDialogName::DialogPause, true},
                           {UIDialogName::DialogProfile, true}});
    scene.AddFiller("f0");
    scene.AddFiller("f1");
    scene.AddFiller("f2");
    ProbeDialog* normal = Open(UIDialogName::DialogConfirm);
    EXPECT_EQ(scene.IndexOf(normal), 3);
    UIManager::HideDialog(UIDialogName::DialogConfirm);
    scene.AddFiller("f4");
    ProbeDialog* top = Open(UIDialogName::DialogPause);
    ASSERT_EQ(scene.IndexOf(top), 5);
    EXPECT_EQ(scene.dialogManager->AlwaysOnTopDialogFrontDepth(), 5);

    // Reopened from below: set to index 4, just below the always-on-top dialog.
    Open(UIDialogName::DialogConfirm);
    EXPECT_EQ(scene.IndexOf(normal), 4);
    EXPECT_EQ(scene.IndexOf(top), 5);
    // A fresh copy (added last) also lands just below it, above every other open child.
    ProbeDialog* fresh = Open(UIDialogName::DialogSettings);
    EXPECT_EQ(scene.IndexOf(fresh), 5);
    EXPECT_EQ(scene.IndexOf(top), 6);
    // Another always-on-top dialog opens as the last child.
    ProbeDialog* top2 = Open(UIDialogName::DialogProfile);
    EXPECT_EQ(scene.IndexOf(top2), scene.rectView->childCount() - 1);
}

TEST_F(UIManagerTest, WithoutAlwaysOnTopDialogsAShownDialogGoesAboveTheHighestOpenChild) {
    DialogTestScene scene({{UIDialogName::DialogConfirm}});
    ProbeDialog* dialog = Open(UIDialogName::DialogConfirm);
    ASSERT_EQ(scene.IndexOf(dialog), 0);
    UIManager::HideDialog(UIDialogName::DialogConfirm);
    scene.AddFiller("open1");
    scene.AddFiller("closed2", false);
    scene.AddFiller("open3");
    scene.AddFiller("closed4", false);
    // Children now: the hidden dialog 0, open1 1, closed2 2, open3 3, closed4 4. The highest
    // active one is open3, and -1 says that no always-on-top dialog is open.
    EXPECT_EQ(scene.dialogManager->AlwaysOnTopDialogFrontDepth(), -1);
    EXPECT_EQ(scene.dialogManager->ActiveFrontDepth(), 3);
    Open(UIDialogName::DialogConfirm);
    // One above 3 is 4. Taking the dialog out of index 0 shifts the fillers down by one, so it
    // ends up as the last child, past closed4 as well.
    EXPECT_EQ(scene.IndexOf(dialog), 4);
}

TEST_F(UIManagerTest, AnAlwaysOnTopDialogAtIndexZeroStillCountsAsOpen) {
    DialogTestScene scene({{UIDialogName::DialogConfirm}, {UIDialogName::DialogPause, true}});
    ProbeDialog* top = Open(UIDialogName::DialogPause);
    ASSERT_EQ(scene.IndexOf(top), 0);
    // Index 0 is a real position and -1 means none, so a check for a depth above 0 would miss this
    // dialog and put the next one in front of it.
    EXPECT_EQ(scene.dialogManager->AlwaysOnTopDialogFrontDepth(), 0);
    EXPECT_EQ(scene.dialogManager->AlwaysOnTopDialogBackDepth(), 0);
    ProbeDialog* normal = Open(UIDialogName::DialogConfirm);
    EXPECT_EQ(scene.IndexOf(normal), 0);
    EXPECT_EQ(scene.IndexOf(top), 1);
}

TEST_F(UIManagerTest, HideAllLeavesEveryDialogHiddenAndInactive) {
    DialogTestScene scene(
        {{UIDialogName::DialogConfirm}, {UIDialogName::DialogSettings}, {UIDialogName::DialogPause, true}});
    ProbeDialog* a = Open(UIDialogName::DialogConfirm);
    ProbeDialog* b = Open(UIDialogName::DialogSettings);
    ProbeDialog* c = Open(UIDialogName::DialogPause);
    UIManager::HideAllDialog();
    for (ProbeDialog* d : {a, b, c}) {
        EXPECT_EQ(d->state, DialogState::Hidden);
        EXPECT_FALSE(d->gameObject()->activeSelf());
        EXPECT_EQ(d->hidden, 1);
    }
    // HideAll raises no events of its own.
    EXPECT_TRUE(hiddenEvents.empty());
}

TEST_F(UIManagerTest, DestroyHideActionAndDestroyAllLoadTheTemplateAgain) {
    DialogTestScene scene({{UIDialogName::DialogConfirm, false, HideAction::Destroy}, {UIDialogName::DialogSettings}});
    ProbeDialog* first = Open(UIDialogName::DialogConfirm);
    // A weak reference, because the object is gone after Frame() and first may not be read any
    // more. A later copy could even get the same address, so g_builds, not a pointer comparison,
    // proves the second build.
    engine::WeakRef<ProbeDialog> weakFirst(first);
    UIManager::HideDialog(UIDialogName::DialogConfirm);
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogConfirm));
    Frame();
    EXPECT_FALSE(weakFirst.alive());
    ProbeDialog* second = Open(UIDialogName::DialogConfirm);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(g_builds, 2);
    EXPECT_EQ(second->shown, 1);

    ProbeDialog* settings = Open(UIDialogName::DialogSettings);
    LogCapture log;
    UIManager::DestroyAllDialog();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Destroy DialogSettings"));
    // Gone at once for the framework, before the end-of-frame destruction.
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogSettings));
    ProbeDialog* again = Open(UIDialogName::DialogSettings);
    ASSERT_NE(again, nullptr);
    // This pointer comparison holds because no frame has passed: the old object still occupies its
    // memory, so the new one has another address. The fourth build follows two of DialogConfirm
    // and one of DialogSettings.
    EXPECT_NE(again, settings);
    EXPECT_EQ(g_builds, 4);
}

TEST_F(UIManagerTest, ADialogThatClosesItselfWhileBeingShownCloses) {
    DialogTestScene scene({{UIDialogName::DialogConfirm}, {UIDialogName::DialogMessage}});
    // Registering the path again replaces the builder from SetUp and has to happen before the
    // first show. TearDown removes it with the rest.
    engine::Templates::Register("Prefabs/Dialogs/DialogConfirm", [](engine::Transform* p) {
        auto* go = GameObject::CreateWith<engine::RectTransform>("SelfClosing", p);
        go->AddComponent<ProbeDialog>()->closeInShown = true;
        return go;
    });
    UIManager::ShowDialog(UIDialogName::DialogConfirm);
    // Read from the cache, since GetOpenDialog gives null for a dialog that has closed.
    auto* dialog =
        dynamic_cast<ProbeDialog*>(scene.dialogManager->CacheDialogPrefabs()[UIDialogName::DialogConfirm].get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->shown, 1);
    // A close from inside Shown must win over the show in progress: if the show wrote its state
    // after the callback without a check, the dialog would end up Shown.
    EXPECT_EQ(dialog->state, DialogState::Hidden);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogConfirm));

    // The toast closes itself the same way when it is shown without its record.
    FoundationDialogTemplates::Register();
    UIManager::ShowDialog(UIDialogName::DialogMessage, 42);
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogMessage));
    FoundationDialogTemplates::Unregister();
}

TEST_F(UIManagerTest, AMissingOrBrokenTemplateIsALoggedFailure) {
    DialogTestScene scene({{UIDialogName::DialogLoading}, {UIDialogName::DialogRename}});
    LogCapture log;
    UIManager::ShowDialog(UIDialogName::DialogLoading);
    EXPECT_TRUE(log.Contains("cannot load resource DialogLoading"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs/Dialogs/DialogLoading not found!"));
    EXPECT_TRUE(scene.dialogManager->CacheDialogPrefabs().empty());
    EXPECT_TRUE(shownEvents.empty());

    const size_t objectsBefore = engine::World::Get().ObjectCount();
    UIManager::ShowDialog(UIDialogName::DialogRename);
    EXPECT_TRUE(log.Contains("cannot instance DialogRename"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs/Dialogs/DialogRename doesn't have component UIDialog!"));
    // The rejected copy goes at the end of the frame, so the count is compared after one.
    Frame();
    EXPECT_EQ(engine::World::Get().ObjectCount(), objectsBefore);  // the copy was destroyed
    EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogRename));

    // A later show tries the template again.
    engine::Templates::Register("Prefabs/Dialogs/DialogLoading", BuildProbe);
    EXPECT_NE(Open(UIDialogName::DialogLoading), nullptr);
    engine::Templates::Unregister("Prefabs/Dialogs/DialogLoading");
}

TEST_F(UIManagerTest, BackKeyGoesToTheTopmostShownModalDialog) {
    DialogTestScene scene(
        {{UIDialogName::DialogConfirm}, {UIDialogName::DialogSettings, false, HideAction::Disable, false}});
    EXPECT_FALSE(scene.uiManager->IsHaveDialogShow());
    ProbeDialog* modal = Open(UIDialogName::DialogConfirm);
    ProbeDialog* nonModal = Open(UIDialogName::DialogSettings);
    ASSERT_GT(scene.IndexOf(nonModal), scene.IndexOf(modal));
    // This query also acts: it sends the back key to the topmost shown modal dialog. The call
    // above found nothing open, so this one accounts for the single key press; the non-modal
    // dialog is passed over although it lies higher.
    EXPECT_TRUE(scene.uiManager->IsHaveDialogShow());
    EXPECT_EQ(modal->keyBacks, 1);
    EXPECT_EQ(nonModal->keyBacks, 0);
    UIManager::HideDialog(UIDialogName::DialogConfirm);
    EXPECT_FALSE(scene.uiManager->IsHaveDialogShow());
}

TEST_F(UIManagerTest, AShowDuringAHideWaitsUntilTheHideIsOver) {
    DialogTestScene scene({{UIDialogName::DialogConfirm}});
    ProbeDialog* dialog = Open(UIDialogName::DialogConfirm);
    dialog->showAgainInHidden = true;
    UIManager::HideDialog(UIDialogName::DialogConfirm);
    EXPECT_EQ(dialog->state, DialogState::Hidden);
    // The show requested inside Hidden is held back, so after the hide the dialog is Hidden with
    // one Shown call; the next frame carries the show out with its parameter.
    EXPECT_EQ(dialog->shown, 1);
    Frame();
    EXPECT_EQ(dialog->state, DialogState::Shown);
    EXPECT_EQ(dialog->shown, 2);
    EXPECT_EQ(std::any_cast<std::string>(dialog->lastParameter), "again");
}

TEST_F(UIManagerTest, ShowWithoutEffectSetsTheCanvasAlphaToOne) {
    DialogTestScene scene(
        {{UIDialogName::DialogConfirm, false, HideAction::Disable, true, false}, {UIDialogName::DialogSettings}});
    ProbeDialog* plain = Open(UIDialogName::DialogConfirm);
    ProbeDialog* effect = Open(UIDialogName::DialogSettings);
    // The value 0.3 reveals who writes the alpha on reopening: the dialog without a show effect is
    // set to 1, the other keeps 0.3.
    plain->canvasGroup->alpha = 0.3f;
    effect->canvasGroup->alpha = 0.3f;
    UIManager::HideAllDialog();
    Open(UIDialogName::DialogConfirm);
    Open(UIDialogName::DialogSettings);
    EXPECT_FLOAT_EQ(plain->canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(effect->canvasGroup->alpha, 0.3f);
}

TEST_F(UIManagerTest, ASecondControllerForOneNameStopsTheRegistration) {
    // The capture comes before the scene because the controllers are registered while the scene is
    // built.
    LogCapture log;
    DialogTestScene scene(
        {{UIDialogName::DialogConfirm}, {UIDialogName::DialogConfirm}, {UIDialogName::DialogSettings}});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Duplicate dialog controller DialogConfirm"));
    // Registration stops at the duplicate: the first DialogConfirm stays usable, while
    // DialogSettings, listed after it, gets no controller and cannot be opened.
    EXPECT_EQ(scene.dialogManager->IndicesDialogControllers().size(), 1u);
    EXPECT_NE(Open(UIDialogName::DialogConfirm), nullptr);
    EXPECT_EQ(Open(UIDialogName::DialogSettings), nullptr);
}
