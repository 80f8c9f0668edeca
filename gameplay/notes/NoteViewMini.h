#pragma once
// Mini notes They behave as the note view base.
#include "gameplay/notes/NoteViewBase.h"

class NoteViewMini : public NoteViewBase {};
