#pragma once
// The templates of the pooled note views: one builder per note-view pool tag (lane-switch
// kinds excepted), registered with the engine's templates under the tag itself. Each builds
// a note of the game's own art (flat shapes and arrow glyphs made into textures once per
// process) carrying the view class of its kind, its renderers, holders, holding view and
// colour setter.
#include <string>
#include <vector>

class NoteViewTemplates {
public:
    // Registers every builder; calling it again changes nothing.
    static void RegisterNoteViewTemplates();
    // The pool tags that have a builder.
    static const std::vector<std::string>& Tags();
};

// Free-function form for the scene builder.
inline void RegisterNoteViewTemplates() {
    NoteViewTemplates::RegisterNoteViewTemplates();
}
