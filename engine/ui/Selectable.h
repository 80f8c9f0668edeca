#pragma once
// The base of interactive widgets: tracks pointer hover, press and selection, works out the
// selection state, and shows it by a colour tint of the target graphic or a sprite swap of
// the target image. Widgets with their own press feedback override DoStateTransition, which
// runs whenever the state changes, and on enable with `instant` set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Image;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    static ColorBlock defaultColorBlock() { return {}; }
};

struct SpriteState {
    SpritePtr highlightedSprite;
    SpritePtr pressedSprite;
    SpritePtr selectedSprite;
    SpritePtr disabledSprite;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    Selectable();

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    // Pressing selects the widget (keyboard submit then goes to it) unless this is off.
    bool selectOnPress = true;

    // The graphic tinted by ColorTint; null: the first graphic on the object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    // The target graphic as an image (sprite swaps), or null.
    Image* image() const;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable and not under a canvas group that forbids interaction.
    bool IsInteractable() const;

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }
    void Select();

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Brings the shown state up to date (the interface module calls it when group
    // interactivity may have changed; widgets call it after their own changes).
    void RefreshState(bool instant = false);

protected:
    // Shows `state`: the base tints or swaps sprites by `transition`.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Colour tint of the target graphic (alpha included), ignoring the time scale.
    void StartColorTween(Color target, bool instant);
    void DoSpriteSwap(const SpritePtr& sprite);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    WeakRef<Graphic> targetGraphic_;
    bool targetSet_ = false;
    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool shownOnce_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace engine
