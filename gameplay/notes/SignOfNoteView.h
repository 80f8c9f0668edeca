#pragma once
// Marks a scene object as a note view, so that tools and tests can find note views without
// knowing their classes.
#include "engine/core/Component.h"

class SignOfNoteView : public engine::Component {};
