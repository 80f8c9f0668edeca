#pragma once
// Tap notes. They behave as the note view base.
#include "gameplay/notes/NoteViewBase.h"

class NoteViewStandard : public NoteViewBase {};
