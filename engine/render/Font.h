#pragma once
// Fonts through SDL2_ttf. The game ships no font of its own: the default is DejaVu Sans (and
// its bold face) from the system. Open fonts are cached by path and pixel size.
#include <memory>
#include <string>

struct _TTF_Font;

namespace engine {

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The default font at `pixelSize`, regular or bold; null when the font file is missing.
    static FontPtr Default(int pixelSize, bool bold = false);
    // A font file at `pixelSize` (cached).
    static FontPtr Load(const std::string& path, int pixelSize);
    static const std::string& DefaultPath(bool bold);
    // Closes every cached font and drops the cached text pictures.
    static void ClearCache();

    int pixelSize() const { return pixelSize_; }
    bool bold() const { return bold_; }
    int lineHeight() const;  // recommended distance between baselines, pixels
    int ascent() const;
    // Width in pixels of a plain UTF-8 run (no tags).
    int MeasureWidth(const std::string& utf8) const;
    _TTF_Font* native() const { return font_; }
    const std::string& path() const { return path_; }

private:
    Font() = default;
    _TTF_Font* font_ = nullptr;
    std::string path_;
    int pixelSize_ = 0;
    bool bold_ = false;
};

}  // namespace engine
