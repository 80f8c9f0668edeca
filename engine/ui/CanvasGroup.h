#pragma once
// Alpha and interaction for a whole subtree: alpha multiplies into every graphic below, and
// `interactable` / `blocksRaycasts` switched off reach every widget and graphic below, unless
// a group lower down ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // The combined values of every enabled group on `t` and its ancestors.
    static float EffectiveAlpha(const Transform* t);
    static bool EffectiveInteractable(const Transform* t);
    static bool EffectiveBlocksRaycasts(const Transform* t);
    // Groups that exist (main thread): with none, the walks above answer at once.
    static int LiveCount();
};

}  // namespace engine
