/*
 * Stores a text and works out how large it should be for layouts and how it should be drawn. The
 * two paths are separate: the preferred sizes go through Measured in canvas units, while Draw goes
 * through Refit at the real pixel size. Each path keeps its last result beside the inputs it was
 * made from and compares them on the next call, so the public fields can be changed directly
 * without telling the label.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/render/Canvas2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Label::SetText(std::string_view text) {
    if (text_ == text) return;
    text_.assign(text.data(), text.size());
}

TextSettings Label::Settings(float scale) const {
    TextSettings s;
    // Never below one pixel, however small the scale: size 32 at scale 0.5 gives 16, at 0.01 it
    // gives 1.
    s.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    s.bold = bold;
    s.color = color;
    s.alignment = alignment;
    s.richText = richText;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.fontPath = fontPath;
    return s;
}

Vector2 Label::Measured(float maxWidth) const {
    if (measuredMaxWidth_ != maxWidth || measuredFontSize_ != fontSize || measuredBold_ != bold ||
        measuredRich_ != richText || measuredSpacing_ != lineSpacing || measuredText_ != text_ ||
        measuredFont_ != fontPath) {
        // Scale 1 keeps the answer in canvas units, which is what layout groups add up.
        measured_ = text_.empty() ? Vector2{} : Text::Measure(text_, Settings(1.0f), maxWidth);
        measuredText_ = text_;
        measuredMaxWidth_ = maxWidth;
        measuredFontSize_ = fontSize;
        measuredBold_ = bold;
        measuredRich_ = richText;
        measuredSpacing_ = lineSpacing;
        measuredFont_ = fontPath;
    }
    return measured_;
}

float Label::preferredWidth() const {
    return Measured(0).x;
}

float Label::preferredHeight() const {
    float maxWidth = 0;
    // The height of wrapped text depends on the rectangle's current width, so a layout has to set
    // the width before it asks for the height.
    if (wrap)
        if (auto* rt = rectTransform()) maxWidth = rt->rect().width;
    return Measured(maxWidth).y;
}

// Chooses the font size and text to draw, and leaves them in fit_ and overflows_. A new setting
// that affects the fit must join both the comparison and the copies below, or a stale fit stays in
// use.
void Label::Refit(const Rect& box, int pixelSize, float scale) {
    const int minimum = minFontSize > 0 ? std::max(1, static_cast<int>(std::lround(minFontSize * scale)))
                                        : TextFit::ReadableMinimum(pixelSize);
    const Vector2 size{box.width, box.height};
    // The stored pixel size starts at -1 and Draw passes at least 1, so the first call always
    // works out a fit.
    if (fitText_ == text_ && fitBox_ == size && fitPixelSize_ == pixelSize && fitMin_ == minimum && fitBold_ == bold &&
        fitWrap_ == wrap && fitRich_ == richText && fitMarquee_ == marquee && fitSpacing_ == lineSpacing &&
        fitFont_ == fontPath)
        return;
    fitText_ = text_;
    fitBox_ = size;
    fitPixelSize_ = pixelSize;
    fitMin_ = minimum;
    fitBold_ = bold;
    fitWrap_ = wrap;
    fitRich_ = richText;
    fitMarquee_ = marquee;
    fitSpacing_ = lineSpacing;
    fitFont_ = fontPath;
    TextSettings s = Settings(1.0f);
    // Half a pixel of slack: positions are rounded to whole pixels when drawn.
    auto fits = [&](std::string_view text, int px) {
        s.fontSize = px;
        // Wrapped text is judged by height alone, other text by width alone.
        if (wrap) return Text::Measure(text, s, box.width).y <= box.height + 0.5f;
        return Text::Measure(text, s, 0).x <= box.width + 0.5f;
    };
    // A text of several lines, or one that wraps, shrinks but is never cut.
    const bool oneLine = !wrap && text_.find('\n') == std::string::npos && text_.find("<br>") == std::string::npos;
    std::string plain;
    std::string_view subject = text_;
    if (richText && oneLine && text_.find('<') != std::string::npos) {
        plain = Text::StripTags(text_);
        // Only a text too wide even at the minimum size is swapped for its plain form, so that a
        // cut cannot land inside a tag.
        if (!fits(text_, minimum)) subject = plain;  // cut through the plain text, tags and all
    }
    fit_ = TextFit::Fit(subject, pixelSize, minimum, marquee, oneLine, fits);
    if (fit_.kind == TextFitKind::Shrink || fit_.kind == TextFitKind::Fits) {
        // The pointers differ when the plain text was the subject. Nothing was cut, so the tagged
        // text goes back in and keeps its colours.
        if (subject.data() != text_.data()) fit_.text = text_;  // shrunk, the tags stay
    }
    // Measured again on the final text and size, since the tagged text put back above may be wider
    // than the plain one.
    overflows_ = fit_.kind != TextFitKind::Marquee && !fits(fit_.text, fit_.fontSize);
    if (fit_.text == text_) fit_.text.clear();  // drawnText() falls back to the text itself
}

void Label::Draw(Canvas2D& canvas, const UIDrawArgs& args) {
    // An empty label skips the fit, so lastFit() and drawnFontSize() keep describing the last text
    // that was drawn.
    if (text_.empty()) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * args.scale)));
    Refit(args.rect, pixelSize, args.scale);
    // Reuse one settings record so that an unchanged label allocates nothing per frame.
    drawSettings_.fontSize = fit_.fontSize;
    drawSettings_.bold = bold;
    // The colour comes from the draw arguments, not from the label's own field.
    drawSettings_.color = args.color;
    drawSettings_.alignment = alignment;
    drawSettings_.richText = richText;
    drawSettings_.wrap = wrap;
    drawSettings_.lineSpacing = lineSpacing;
    if (drawSettings_.fontPath != fontPath) drawSettings_.fontPath = fontPath;
    Text::Draw(canvas, fit_.text.empty() ? text_ : fit_.text, args.rect, drawSettings_, drawCache_);
}

}  // namespace engine
