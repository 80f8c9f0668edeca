/*
 * Activates the effect's object and starts it, ignoring calls while it is already active.
 */
#include "gameplay/effects/StaticEffect.h"

#include "engine/core/GameObject.h"

void StaticEffect::Show() {
    if (gameObject()->activeSelf()) return;
    gameObject()->SetActive(true);
    StartPlaying();
}
