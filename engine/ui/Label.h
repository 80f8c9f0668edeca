#pragma once
// A text label: rich text (colour tags, bold, line breaks) drawn with the render module's
// text drawing, aligned in the rectangle. Sizes are canvas units, scaled to pixels when drawn.
// A text too wide for the rectangle (too tall, when it wraps) is drawn smaller, down to a
// readable minimum, and then cut with an ellipsis (TextFit.h), measured at the pixel size it is
// drawn at; a marquee's label is left to run past its rectangle, which its mask clips.
#include <string>
#include <string_view>

#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextFit.h"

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
    // The text may run past the rectangle (a marquee moves it inside a mask).
    bool marquee = false;
    // The smallest size a text is shrunk to, in canvas units; 0: seven tenths of fontSize.
    int minFontSize = 0;

    // How the last drawn text was fitted, and whether it still ran past the rectangle
    // (a marquee's running text does, on purpose).
    TextFitKind lastFit() const { return fit_.kind; }
    bool OverflowsBox() const { return overflows_; }
    // The text as last drawn (an ellipsis cut shows here) and its pixel size.
    const std::string& drawnText() const { return fit_.text.empty() ? text_ : fit_.text; }
    int drawnFontSize() const { return fit_.fontSize; }
    // How many times the drawn text was laid out (drawing it unchanged lays out nothing).
    int drawLayoutCount() const { return drawCache_.layoutCount(); }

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
    // The drawn text's layout, kept while the text, its settings and the box's width stay.
    TextDrawCache drawCache_;
    // The last fit and what it was worked out for (labels draw every frame).
    void Refit(const Rect& box, int pixelSize, float scale);
    TextFitResult fit_;
    bool overflows_ = false;
    std::string fitText_;
    Vector2 fitBox_{-1, -1};
    int fitPixelSize_ = -1, fitMin_ = -1;
    bool fitBold_ = false, fitWrap_ = false, fitRich_ = false, fitMarquee_ = false;
    float fitSpacing_ = 0;
    std::string fitFont_;
};

}  // namespace engine
