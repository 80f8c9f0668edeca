#pragma once
// Scales the event system's drag threshold with the screen density, so that a drag starts
// after the same finger travel on every phone.
#include "engine/core/Component.h"

class DragCorrector : public engine::Component {
public:
    int baseTH = 6;     // pixels at the base density
    int basePPI = 210;  // the base density in dots per inch
    int dragTH = 0;     // computed at start

protected:
    void Start() override;
};
