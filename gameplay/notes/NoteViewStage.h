#pragma once
// Stage notes They behave as the note view base.
#include "gameplay/notes/NoteViewBase.h"

class NoteViewStage : public NoteViewBase {};
