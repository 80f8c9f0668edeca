#pragma once
// Stage-hold notes: a held stage note. They behave as the hold view.
#include "gameplay/notes/NoteViewStandardHold.h"

class NoteViewStageHold : public NoteViewStandardHold {};
