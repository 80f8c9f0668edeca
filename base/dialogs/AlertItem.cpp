/*
 * Applies a fade's alpha to the label and finally deactivates the object.
 */
#include "base/dialogs/AlertItem.h"

#include "engine/core/GameObject.h"

void AlertItem::OnUpdateAlpha(float alpha) {
    if (engine::Label* l = label.get()) l->color.a = alpha;
}

void AlertItem::OnTweenFinish() {
    gameObject()->SetActive(false);
}
