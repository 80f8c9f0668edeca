#pragma once
// The interface part of the sample scene: a title, a button that counts its clicks and a
// recycled list of `rowCount` rows (each a striped background, a label and a small button).
// Tests, the benchmark and the sample executable build it the same way.
#include <string>

namespace engine {

class Button;
class Canvas;
class Label;
class RecycledListView;

struct UISample {
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    Label* buttonLabel = nullptr;
    RecycledListView* list = nullptr;
    int clicks = 0;
};

class UISampleBuilder {
public:
    // The name of the row template it registers.
    static const std::string kRowTemplate;
    // Builds the scene's interface on a new canvas. The returned record lives as long as the
    // process (the button's listener writes its click count there).
    static UISample* Build(int rowCount = 1000);
};

}  // namespace engine
