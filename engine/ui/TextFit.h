#pragma once
// How a one-box text is made to fit its box, so that no label cuts letters at its edges:
// a text that fits stands as it is; a marquee's text runs (the marquee moves it, a mask clips
// it); any other text shrinks to the largest font size that fits, down to a readable minimum,
// and at that minimum ends in an ellipsis where it has to be cut.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextFitKind { Fits = 0, Marquee = 1, Shrink = 2, Ellipsis = 3 };

struct TextFitResult {
    TextFitKind kind = TextFitKind::Fits;
    int fontSize = 0;
    std::string text;
};

class TextFit {
public:
    // Whether `text` at `fontSize` fits the box.
    using FitsFn = std::function<bool(std::string_view text, int fontSize)>;
    static constexpr const char* ELLIPSIS = "\xE2\x80\xA6";  // U+2026

    // `minFontSize` is the smallest size still read with ease; `ellipsis` false keeps the whole
    // text at that size (a text of several lines is not cut).
    static TextFitResult Fit(std::string_view text, int fontSize, int minFontSize, bool marquee, bool ellipsis,
                             const FitsFn& fits);
    // The readable minimum of a label of `fontSize` drawn at `fontSize` pixels: seven tenths of
    // it, never under 9 pixels (or the size itself when that is smaller).
    static int ReadableMinimum(int fontSize);
};

}  // namespace engine
