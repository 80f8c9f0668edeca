/*
 * Turns a note id into a picture and shows it on a sprite lying flat over the note.
 * RegisterTemplate supplies the object that AttachToNote copies under a view. SetID and Clear both
 * go through Show, which switches the sprite on or off by whether the text is empty.
 */
#include "gameplay/notes/NoteIDView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"
#include "gameplay/notes/NoteViewBase.h"

namespace {
constexpr int FONT_SIZE = 28;
// Height of the label in world units, and how far over the note's tile it floats.
constexpr float LABEL_HEIGHT = 0.3f;
constexpr float LABEL_LIFT = 0.05f;
// Over the note's heads and glyphs.
constexpr int LABEL_ORDER = 9;
}  // namespace

void NoteIDView::SetID(int32_t id) {
    Show(std::to_string(id));
}

void NoteIDView::Clear() {
    Show({});
}

void NoteIDView::Show(const std::string& text) {
    _text = text;
    engine::SpriteRenderer* label = _tmpText.get();
    if (!label) return;
    label->SetEnabled(!text.empty());
    if (text.empty()) return;
    // The text cache may drop its pictures, so the label keeps its own copy.
    engine::Texture* run = engine::Text::RunTexture(text, FONT_SIZE, true, {});
    // With no picture the sprite is dropped, so a reused label can't go on showing an earlier id.
    if (!run) {
        label->SetSprite(nullptr);
        return;
    }
    engine::TexturePtr picture = engine::Texture::FromPixels(run->width(), run->height(), run->GetPixels(), "note id");
    // Scaled by height alone, so longer ids only grow wider: a run of 60 x 30 pixels gives 100
    // pixels per unit, a label of 0.6 x 0.3 units.
    const float pixelsPerUnit = static_cast<float>(run->height()) / LABEL_HEIGHT;
    label->SetSprite(engine::Sprite::Create(picture, {}, {0.5f, 0.5f}, pixelsPerUnit));
    label->SetSize(label->sprite()->size());
}

NoteIDView* NoteIDView::AttachToNote(NoteViewBase* view, const engine::Prefab& labelTemplate) {
    if (!view || !labelTemplate.valid()) return nullptr;
    engine::GameObject* go = labelTemplate.Instantiate(view->transform());
    if (!go) return nullptr;
    NoteIDView* label = go->GetComponent<NoteIDView>();
    // A copy without the component is of no use as a label, so it isn't left under the note.
    if (!label) engine::Object::Destroy(go);
    return label;
}

void NoteIDView::RegisterTemplate() {
    if (engine::Templates::Has(TEMPLATE)) return;
    engine::Templates::Register(TEMPLATE, [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create(TEMPLATE, parent);
        go->transform()->SetLocalPosition({0.0f, LABEL_LIFT, 0.0f});
        go->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        auto* label = go->AddComponent<NoteIDView>();
        auto* text = go->AddComponent<engine::SpriteRenderer>();
        text->sortingOrder = LABEL_ORDER;
        // Hidden until Show gets its first non-empty text.
        text->SetEnabled(false);
        label->_tmpText = text;
        return go;
    });
}
