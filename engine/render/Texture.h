#pragma once
// A picture in memory: RGBA pixels kept on the CPU (so that tests can read them and the
// software renderer can draw them), uploaded lazily to each SDL renderer that draws it.
// Textures are shared by reference count (TexturePtr); sprites and materials hold them.
//
// Pixel coordinates: (0, 0) is the top-left pixel, y grows downwards, as in image files.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

enum class FilterMode { Point = 0, Bilinear = 1 };

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG or JPEG from a file; null (and a log line) when it cannot be read. Without a window
    // (headless), a PNG whose chunks all check out is decoded when its pixels are first
    // needed (drawn, read or changed): a headless run that never draws never decodes it.
    static TexturePtr Load(const std::string& path);
    // Uncompressed pixels: a file of exactly width * height RGBA32 entries, rows from the top.
    // Null (and a log line) when the file is missing or of another size. Without a window it
    // is read when its pixels are first needed, as a deferred PNG is.
    static TexturePtr LoadRawRgba(const std::string& path, int width, int height, std::string name = {});
    // PNG or JPEG bytes (a download, an embedded asset).
    static TexturePtr LoadFromMemory(const void* data, size_t size, std::string name = {});
    // A texture of the given pixels, rows from the top; `pixels` holds width * height entries.
    static TexturePtr FromPixels(int width, int height, const std::vector<Color32>& pixels, std::string name = {});
    // A texture filled with one colour. The pixels are made when they are first needed.
    static TexturePtr Create(int width, int height, Color32 fill = {255, 255, 255, 255}, std::string name = {});
    // A texture whose pixels `paint` makes when they are first needed (drawn, read or changed):
    // it gets width * height transparent entries, rows from the top, to fill. Generated art
    // costs nothing in a run that never draws it. Null for a size of 0 or less.
    using Painter = std::function<void(std::vector<Color32>& pixels)>;
    static TexturePtr Generate(int width, int height, Painter paint, std::string name = {});
    // A shared 4 x 4 opaque white texture: what untextured shapes are drawn with.
    static TexturePtr White();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode filterMode = FilterMode::Bilinear;

    Color32 GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, Color32 c);
    void SetPixels(const std::vector<Color32>& pixels);  // width * height entries, rows from the top
    std::vector<Color32> GetPixels() const;
    // Marks CPU changes to be uploaded again the next time the texture is drawn.
    void Apply() { version_ = NextVersion(); }
    // Changes with every change of the pixels; no two textures of the process share a value,
    // so a texture and its version name one picture.
    uint64_t version() const { return version_; }

    // The CPU copy: SDL_PIXELFORMAT_RGBA32 rows from the top, width * 4 bytes each.
    const uint8_t* pixelData() const {
        EnsurePixels();
        return pixels_.data();
    }
    // False while a loaded image waits to be decoded or generated pixels wait to be made.
    bool decoded() const { return deferredPath_.empty() && !painter_; }
    // The GPU copy for `renderer`, made or refreshed on demand; null on failure.
    SDL_Texture* NativeFor(SDL_Renderer* renderer);
    // Drops every texture's upload to `renderer` (called before that renderer is destroyed).
    static void ReleaseNativeFor(SDL_Renderer* renderer);
    // Live texture count, for leak checks in tests.
    static size_t LiveCount();

private:
    Texture() = default;
    static TexturePtr FromSurface(SDL_Surface* surface, std::string name);  // takes ownership
    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
    const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }
    static uint64_t NextVersion();
    // Decodes a deferred image (transparent, with a log line, when it no longer decodes) or
    // makes generated pixels.
    void EnsurePixels() const {
        if (!deferredPath_.empty() || painter_) MakePixels();
    }
    void MakePixels() const;

    struct Upload {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        uint64_t version;
    };
    // Kept here rather than in an SDL surface: a texture made from pixels needs no SDL at all
    // until it is drawn (headless runs never load SDL).
    mutable std::vector<uint8_t> pixels_;
    mutable std::string deferredPath_;  // an image not decoded yet
    mutable bool deferredRaw_ = false;  // ... and it is raw RGBA32 pixels, not a PNG or BMP
    mutable Painter painter_;           // pixels not made yet
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    uint64_t version_ = NextVersion();
    std::vector<Upload> uploads_;
};

}  // namespace engine
