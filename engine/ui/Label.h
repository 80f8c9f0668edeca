#pragma once
// A text label: rich text (colour tags, bold, line breaks) drawn with the render module's
// text drawing, aligned in the rectangle. Sizes are canvas units, scaled to pixels when drawn.
#include <string>
#include <string_view>

#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Label : public Graphic, public ILayoutElement {
public:
    Label() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);

    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // Words wrap at the rectangle's width; otherwise lines run on.
    bool wrap = false;
    float lineSpacing = 1.0f;
    std::string fontPath;  // empty: the default font

    // The size the text needs, in canvas units (wrapped at the current width when `wrap`).
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(Canvas2D& canvas, const UIDrawArgs& args) override;

private:
    TextSettings Settings(float scale) const;
    Vector2 Measured(float maxWidth) const;
    std::string text_;
    // The last measure, kept until something it depends on changes (layouts ask every frame).
    mutable std::string measuredText_;
    mutable Vector2 measured_{};
    mutable float measuredMaxWidth_ = -1;
    mutable int measuredFontSize_ = -1;
    mutable bool measuredBold_ = false, measuredRich_ = false;
    mutable float measuredSpacing_ = 0;
    mutable std::string measuredFont_;
    TextSettings drawSettings_;
};

}  // namespace engine
