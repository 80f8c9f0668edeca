#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The start of the code point before byte `end`.
size_t PreviousCodePoint(std::string_view text, size_t end) {
    if (end == 0) return 0;
    size_t i = end - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
}

}  // namespace

int TextFit::ReadableMinimum(int fontSize) {
    const int least = std::max(9, static_cast<int>(std::ceil(fontSize * 0.7f)));
    return std::min(fontSize, least);
}

TextFitResult TextFit::Fit(std::string_view text, int fontSize, int minFontSize, bool marquee, bool ellipsis,
                           const FitsFn& fits) {
    TextFitResult out;
    out.fontSize = fontSize;
    out.text.assign(text);
    if (text.empty() || fits(text, fontSize)) return out;
    if (marquee) {
        out.kind = TextFitKind::Marquee;
        return out;
    }
    minFontSize = std::clamp(minFontSize, 1, fontSize);
    // Sizes from the largest down: the first that fits is the size to draw at.
    for (int size = fontSize - 1; size >= minFontSize; --size) {
        if (fits(text, size)) {
            out.kind = TextFitKind::Shrink;
            out.fontSize = size;
            return out;
        }
    }
    out.fontSize = minFontSize;
    if (!ellipsis) {
        out.kind = TextFitKind::Shrink;
        return out;
    }
    out.kind = TextFitKind::Ellipsis;
    // The longest start of the text (whole code points, no trailing space) that fits with the
    // ellipsis after it; found by halving, since a longer start is never narrower.
    std::vector<size_t> cuts;
    for (size_t end = text.size(); end > 0; end = PreviousCodePoint(text, end)) cuts.push_back(end);
    std::reverse(cuts.begin(), cuts.end());  // ascending byte ends of 1, 2, ... code points
    auto candidate = [&](size_t end) {
        std::string s(text.substr(0, end));
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s + ELLIPSIS;
    };
    size_t lo = 0, hi = cuts.size();  // cuts[0, lo) known to fit
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (fits(candidate(cuts[mid]), minFontSize))
            lo = mid + 1;
        else
            hi = mid;
    }
    out.text = lo == 0 ? std::string(ELLIPSIS) : candidate(cuts[lo - 1]);
    return out;
}

}  // namespace engine
