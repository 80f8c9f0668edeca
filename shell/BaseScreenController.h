#pragma once
// The base of the app's screen controllers (the home song list screen is one): a scene
// component the scenes hold their screens as.
#include "engine/core/Component.h"

class BaseScreenController : public engine::Component {};
