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
    if (wrap)
        if (auto* rt = rectTransform()) maxWidth = rt->rect().width;
    return Measured(maxWidth).y;
}

void Label::Draw(Canvas2D& canvas, const UIDrawArgs& args) {
    if (text_.empty()) return;
    // Reuse one settings record so that an unchanged label allocates nothing per frame.
    drawSettings_.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * args.scale)));
    drawSettings_.bold = bold;
    drawSettings_.color = args.color;
    drawSettings_.alignment = alignment;
    drawSettings_.richText = richText;
    drawSettings_.wrap = wrap;
    drawSettings_.lineSpacing = lineSpacing;
    if (drawSettings_.fontPath != fontPath) drawSettings_.fontPath = fontPath;
    canvas.DrawText(text_, args.rect, drawSettings_);
}

}  // namespace engine
