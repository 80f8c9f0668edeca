#pragma once
// A fixed particle effect placed in the play scene, played where it stands. A playing
// effect (its object active) is never restarted.
#include "gameplay/effects/BaseEffect.h"

class StaticEffect : public BaseEffect {
public:
    using BaseEffect::Show;
    void Show();
};
