#include "screens/home/HomeTooltips.h"

#include <string>

#include "base/dialogs/DialogArt.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/effects/TutorialScreenView.h"
#include "screens/home/ScreenSongList.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongListView.h"
#include "shell/TutorialManager.h"

using namespace engine;

namespace {

// The height of a song row: a row stands wholly in view when its bottom is this far below the
// top of the list.
constexpr float ROW_HEIGHT = 120;

// A tooltip left of its target's pivot, or right of it.
TutorialScreenView* MakeTooltip(const std::string& name, Transform* parent, const std::string& text,
                                bool rightOfTarget) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = AsRectTransform(go->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({rightOfTarget ? 0.0f : 1.0f, 0.5f});
    rt->SetSizeDelta({360, 90});
    auto* bubble = go->AddComponent<Image>();
    bubble->sprite = DialogArt::RoundedPanel();
    bubble->type = ImageType::Sliced;
    bubble->color = Color::FromBytes(255, 214, 90);
    bubble->raycastTarget = false;
    GameObject* label = GameObject::CreateWith<RectTransform>("Text", go->transform());
    AsRectTransform(label->transform())->StretchToParent();
    auto* l = label->AddComponent<Label>();
    l->SetText(text);
    l->fontSize = 26;
    l->bold = true;
    l->color = Color::FromBytes(36, 28, 58);
    l->alignment = TextAnchor::MiddleCenter;
    auto* view = go->AddComponent<TutorialScreenView>();
    view->_canvasGroup = go->AddComponent<CanvasGroup>();
    // Beside its target: left of a play button's corner, level with its middle; right of the
    // middle of the right edge of the preview buttons (they stand over the row's cover).
    view->_targetOffset = rightOfTarget ? Vector3{10, 0, 0} : Vector3{-10, 30, 0};
    go->SetActive(false);
    return view;
}

}  // namespace

void HomeTooltip::TweenShow() {
    if (TutorialScreenView* v = view.get()) v->TweenShow();
}
void HomeTooltip::TweenHide() {
    if (TutorialScreenView* v = view.get()) v->TweenHide();
}
void HomeTooltip::Hide() {
    if (TutorialScreenView* v = view.get()) v->Hide();
}
bool HomeTooltip::IsVisiblingAndCompletedTween() const {
    TutorialScreenView* v = view.get();
    return v && v->IsVisiblingAndCompletedTween();
}

void HomeTooltips::Build(ScreenSongList* screen, TutorialManager* manager) {
    if (!screen || !manager) return;
    WeakRef<SongListView> list = screen->_standardSongListView;
    TutorialScreenView* preview = MakeTooltip("TooltipPreview", screen->transform(), PREVIEW_TEXT, true);
    preview->_tutorialTarget = [list]() -> RectTransform* {
        SongListView* l = list.get();
        SongItemView* row = l ? l->FindCurrentRenderSong(0) : nullptr;
        return row && row->_btnPreview ? AsRectTransform(row->_btnPreview->transform()) : nullptr;
    };
    TutorialScreenView* play = MakeTooltip("TooltipPlay", screen->transform(), PLAY_TEXT, false);
    play->_tutorialTarget = [list]() -> RectTransform* {
        SongListView* l = list.get();
        ScrollRect* scroll = l ? l->ScrollRect() : nullptr;
        if (!scroll) return nullptr;
        // The highest row that stands wholly in view.
        const Rect view = AsRectTransform(scroll->transform())->WorldRect();
        return l->GetTutorialTargetPlayButton(view.yMax() - ROW_HEIGHT + 1);
    };
    manager->_stepInHome.clear();
    for (TutorialScreenView* view : {preview, play}) {
        auto* adapter = screen->gameObject()->AddComponent<HomeTooltip>();
        adapter->view = view;
        manager->_stepInHome.push_back(adapter);
    }
}
