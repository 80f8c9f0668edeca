#pragma once
// A developer label over a note view that shows the note's chart id, so that a chart's notes
// can be told apart on screen. The note views manager attaches one per view when the play
// settings show note ids; the view sets the id each time it takes a note.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace engine {
class SpriteRenderer;
}
class NoteViewBase;

class NoteIDView : public engine::Component {
public:
    // The template's name among the engine's templates.
    static constexpr const char* TEMPLATE = "NoteIDView";

    // The label: the text's picture lying flat over the note.
    engine::WeakRef<engine::SpriteRenderer> _tmpText;

    // Shows `id` ("{0}"); an empty text hides the label.
    void SetID(int32_t id);
    void Clear();
    const std::string& text() const { return _text; }

    // A copy of `labelTemplate` under the view's object; null when the template is unknown or
    // carries no label.
    static NoteIDView* AttachToNote(NoteViewBase* view, const engine::Prefab& labelTemplate);
    // Registers the label's template (once).
    static void RegisterTemplate();

private:
    void Show(const std::string& text);
    std::string _text;
};
