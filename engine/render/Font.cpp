/*
 * Opens fonts through SDL2_ttf and shares them from a process-wide map keyed by path and pixel
 * size. Load clamps the size, looks in the map, starts the library if needed and then opens the
 * file; Default takes the same path with a system font. The metrics come from the open handle.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Text.h"

namespace engine {
namespace {
std::map<std::pair<std::string, int>, FontPtr>& Cache() {
    // survives Engine::Reset: fonts read from files that do not change while the process runs
    static std::map<std::pair<std::string, int>, FontPtr> cache;
    return cache;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

Font::~Font() {
    // Shutting the library down first would make closing the handle invalid, so the handle is then
    // left alone.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

const std::string& Font::DefaultPath(bool bold) {
    static const std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static const std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return bold ? boldPath : regular;
}

FontPtr Font::Default(int pixelSize, bool bold) {
    FontPtr f = Load(DefaultPath(bold), pixelSize);
    // This sets the flag on the shared cached object, so every holder of that font sees it.
    if (f) f->bold_ = bold;
    return f;
}

FontPtr Font::Load(const std::string& path, int pixelSize) {
    if (pixelSize <= 0) pixelSize = 1;
    if (pixelSize > 1000) pixelSize = 1000;
    auto key = std::make_pair(path, pixelSize);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (!EnsureTtf()) return nullptr;
    TTF_Font* native = TTF_OpenFont(path.c_str(), pixelSize);
    if (!native) {
        // Logged once per path and size: a missing font must not flood the log every frame.
        Log::Error("Cannot open the font " + path + ": " + TTF_GetError());
        // The null entry is found by the lookup above, so later loads return null without trying
        // the file again until ClearCache.
        cache[key] = nullptr;
        return nullptr;
    }
    FontPtr f(new Font());
    f->font_ = native;
    f->path_ = path;
    f->pixelSize_ = pixelSize;
    f->bold_ = path.find("Bold") != std::string::npos;
    cache[key] = f;
    return f;
}

void Font::ClearCache() {
    Text::ClearCache();
    // Fonts still held elsewhere stay open until their last FontPtr goes.
    Cache().clear();
}

int Font::lineHeight() const {
    return font_ ? TTF_FontLineSkip(font_) : pixelSize_;
}
int Font::ascent() const {
    return font_ ? TTF_FontAscent(font_) : pixelSize_;
}

int Font::MeasureWidth(const std::string& utf8) const {
    if (!font_ || utf8.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font_, utf8.c_str(), &w, &h);
    return w;
}

}  // namespace engine
