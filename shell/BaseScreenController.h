#pragma once
// The base of the app's screen controllers (the home song list screen is one): a scene
// component the scenes hold their screens as. The home scene shows its screen through
// OnShow, as the screens live above the shell.
#include <any>

#include "engine/core/Component.h"

class BaseScreenController : public engine::Component {
public:
    // Shows the screen; the parameter object is the screen's own (may be empty).
    virtual void OnShow(const std::any& parameter) { (void)parameter; }
};
