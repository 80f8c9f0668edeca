/*
 * Switches a row's content on and off, and on start gives the row at sibling index 1 a fixed
 * height when the gameplay scene is active.
 */
#include "screens/songlist/SongListRow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "shell/scenes/MySceneManager.h"

void SongListRow::Start() {
    engine::Transform* parent = transform()->parent();
    if (!parent || transform()->GetSiblingIndex() != 1) return;
    if (engine::SceneManager::ActiveSceneName() != MySceneManager::SCENE_GAMEPLAY) return;
    if (engine::RectTransform* rect = _rectSongItemView.get())
        rect->SetSizeDelta({rect->rect().width, FOCUSED_ROW_HEIGHT});
    if (engine::Transform* focus = _songTabFocus.get()) focus->gameObject()->SetActive(true);
    // The forced rebuild moves the siblings around the taller row at once, without waiting for a
    // later layout pass.
    if (auto* parentRect = engine::AsRectTransform(parent))
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parentRect);
}

void SongListRow::Show(bool isShow) {
    engine::GameObject* content = _content.get();
    if (!content || !gameObject()->activeSelf()) return;
    if (content->activeSelf() != isShow) content->SetActive(isShow);
}

bool SongListRow::IsShowing() const {
    // A content object that is gone counts as hidden.
    engine::GameObject* content = _content.get();
    return content && content->activeSelf();
}
