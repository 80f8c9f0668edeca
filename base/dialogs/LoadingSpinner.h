#pragma once
// The busy overlay's spinner: a ring of dots whose brightness runs round the ring, one turn
// per `period` seconds. Interface images are drawn upright, so the turn is shown by the dots'
// alpha rather than by rotating a picture.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class LoadingSpinner : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::Image>> dots;
    float period = 1.0f;
    float minAlpha = 0.2f;

    // Shows the ring at `phase` turns (0..1); the dot at the phase is the brightest.
    void ShowPhase(float phase);

protected:
    void OnEnable() override;
    void Update() override;

private:
    float elapsed_ = 0.0f;
};
