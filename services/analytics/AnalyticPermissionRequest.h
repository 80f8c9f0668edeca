#pragma once
// Asks for the analytics permissions 0.2 s after it starts; this platform needs none, so the
// requests do nothing.
#include "engine/core/Component.h"

class AnalyticPermissionRequest : public engine::Component {
public:
    static constexpr float REQUEST_DELAY = 0.2f;
    void StartRequestPermissions() {}
    void ShowAttScreenOnIOS() {}

protected:
    void Start() override;
};
