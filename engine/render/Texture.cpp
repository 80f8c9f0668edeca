/*
 * Keeps pictures as RGBA bytes in CPU memory and copies them to an SDL renderer when one asks for
 * them. A texture starts either with its pixels filled in or with a pending source, a painter or a
 * file path, which EnsurePixels turns into pixels through MakePixels before they are read, changed
 * or uploaded. Changing pixels takes a new number from a process-wide counter, and NativeFor
 * compares it with the number stored beside each upload to decide whether to refresh. Textures
 * also register in one shared set, so that ReleaseNativeFor can reach the uploads of a renderer
 * that is about to go.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "engine/core/HostWindow.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
static_assert(sizeof(Color32) == 4, "pixels are copied as RGBA32 bytes");

// Built on first use, so a texture created while another file's statics are being initialised
// finds the set ready.
std::unordered_set<Texture*>& LiveTextures() {
    // Never destroyed: textures held by other statics unregister themselves at exit.
    // survives Engine::Reset: the live textures; each takes itself off when destroyed
    static auto* live = new std::unordered_set<Texture*>();
    return *live;
}

void EnsureImageLoaders() {
    // survives Engine::Reset: the image loaders stay registered
    static bool done = false;
    if (done) return;
    // Set before the attempt: a failed initialisation is warned about once and not tried again.
    done = true;
    int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    // IMG_Init returns the bits of the loaders that are ready, so the mask catches the case where
    // one of the two is missing.
    if ((IMG_Init(wanted) & wanted) != wanted) Log::Warning(std::string("Image loaders incomplete: ") + IMG_GetError());
}

// Table-driven CRC-32 as PNG uses it, with the table built on the first call. The ASCII bytes
// "123456789" give 0xCBF43926, and empty input gives 0.
uint32_t Crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG stores its numbers high byte first: 00 00 00 0D reads as 13. Each byte is widened before the
// shift so that a high bit in p[0] does not overflow a signed int.
uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// The size of a PNG file whose chunks all check out: the signature, IHDR first with a sane
// size, every chunk within the file with its CRC right, image data, IEND last. False for
// anything else (which is then decoded at once and judged by the decoder).
bool ReadCheckedPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff fileSize = in.tellg();
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t signature[8];
    in.seekg(0);
    // Another kind of file is told by its first bytes, without reading the rest.
    if (fileSize < 8 || !in.read(reinterpret_cast<char*>(signature), sizeof signature) ||
        std::memcmp(signature, kSignature, 8) != 0)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(fileSize));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), fileSize)) return false;
    size_t at = 8;
    bool first = true, data = false;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 bytes is the
    // smallest. After the signature, IHDR with its 13 data bytes takes 25, which puts the next
    // chunk at 8 + 25 = 33.
    while (at + 12 <= bytes.size()) {
        const uint32_t length = BigEndian32(&bytes[at]);
        // Compared by subtraction, which the loop condition keeps from going below zero; adding a
        // huge length to the offset could wrap where size_t has 32 bits.
        if (length > bytes.size() - at - 12) return false;
        const uint8_t* type = &bytes[at + 4];
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // starting at the type.
        if (Crc32(type, length + 4) != BigEndian32(&bytes[at + 8 + length])) return false;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
            const uint32_t w = BigEndian32(type + 4), h = BigEndian32(type + 8);
            if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
            // Written before the later chunks are checked, so a false result can leave values
            // here. Load uses them just when one of the two readers returns true.
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            first = false;
        }
        if (std::memcmp(type, "IDAT", 4) == 0) data = true;
        // IEND must follow some image data and end exactly at the end of the file; trailing bytes
        // send the file to the decoder at once.
        if (std::memcmp(type, "IEND", 4) == 0) return data && at + 12 + length == bytes.size();
        at += 12 + length;
    }
    return false;
}

uint32_t LittleEndian32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The size of an uncompressed 24- or 32-bit BMP file whose header and pixel rows fit the file
// exactly. False for anything else (decoded at once and judged by the decoder).
bool ReadCheckedBmpSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff fileSize = in.tellg();
    uint8_t h[54];
    in.seekg(0);
    if (fileSize < 54 || !in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    if (h[0] != 'B' || h[1] != 'M' || LittleEndian32(h + 14) < 40) return false;
    const int32_t w = static_cast<int32_t>(LittleEndian32(h + 18));
    const int32_t rows = static_cast<int32_t>(LittleEndian32(h + 22));
    const int bits = h[28] | h[29] << 8;
    const uint32_t compression = LittleEndian32(h + 30);
    if ((h[26] | h[27] << 8) != 1 || (bits != 24 && bits != 32) || compression != 0) return false;
    // A negative row count means the rows are stored from the top. Widening before the negation
    // matters for the lowest int32 value, which has no positive int32 counterpart.
    const int64_t absRows = rows < 0 ? -static_cast<int64_t>(rows) : rows;
    if (w <= 0 || w > 16384 || absRows == 0 || absRows > 16384) return false;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and (15 + 3) /
    // 4 * 4 = 16. Rows of 32-bit pixels need no padding.
    const int64_t stride = (static_cast<int64_t>(w) * bits / 8 + 3) / 4 * 4;
    if (static_cast<int64_t>(LittleEndian32(h + 10)) + stride * absRows > fileSize) return false;
    width = w;
    height = static_cast<int>(absRows);
    return true;
}

// The directory goes first, so a dot in a folder name is not taken for an extension: "a.b/icon"
// gives "icon". Just the last extension is cut: "ui/button.large.png" gives "button.large".
std::string NameOf(const std::string& path) {
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

// Consumes its argument: the surface is either returned as it is or freed after the conversion,
// even when that fails and null comes back. The caller frees the result alone.
SDL_Surface* ToRgba(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}
}  // namespace

Texture::~Texture() {
    // The renderers of the remaining uploads must still exist here, which is why ReleaseNativeFor
    // has to run before a renderer is destroyed.
    for (auto& u : uploads_) SDL_DestroyTexture(u.texture);
    LiveTextures().erase(this);
}

TexturePtr Texture::FromSurface(SDL_Surface* surface, std::string name) {
    surface = ToRgba(surface);
    if (!surface) return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    TexturePtr t(new Texture());
    t->width_ = surface->w;
    t->height_ = surface->h;
    t->pixels_.resize(static_cast<size_t>(surface->w) * surface->h * 4);
    // Copied row by row because a surface's pitch may be larger than width * 4, while pixels_ is
    // packed without gaps.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(t->Row(y), static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    SDL_FreeSurface(surface);
    t->name_ = std::move(name);
    LiveTextures().insert(t.get());
    return t;
}

TexturePtr Texture::Load(const std::string& path) {
    int width = 0, height = 0;
    // Without a renderer, the size from the header is enough to build the texture, and the file is
    // opened again when MakePixels decodes it. With a renderer, or for a file neither reader
    // accepts (a JPEG, for instance), decoding happens right away and a failure shows as null.
    if (!HostWindow::renderer() &&
        (ReadCheckedPngSize(path, width, height) || ReadCheckedBmpSize(path, width, height))) {
        TexturePtr t(new Texture());
        t->width_ = width;
        t->height_ = height;
        t->deferredPath_ = path;
        t->name_ = NameOf(path);
        LiveTextures().insert(t.get());
        return t;
    }
    EnsureImageLoaders();
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Error("Cannot load the image " + path + ": " + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, NameOf(path));
}

TexturePtr Texture::LoadRawRgba(const std::string& path, int width, int height, std::string name) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // The sign tests come first, so negative sizes are rejected before the unsigned product
    // counts. A 2 x 3 picture must be exactly 24 bytes.
    if (width <= 0 || height <= 0 || ec || size != static_cast<uintmax_t>(width) * static_cast<uintmax_t>(height) * 4) {
        Log::Error("Cannot load the pixels " + path + ": " +
                   (ec ? ec.message() : "not " + std::to_string(width) + "x" + std::to_string(height) + " RGBA"));
        return nullptr;
    }
    TexturePtr t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->deferredPath_ = path;
    t->deferredRaw_ = true;
    t->name_ = name.empty() ? NameOf(path) : std::move(name);
    LiveTextures().insert(t.get());
    // If this read fails, the texture is still returned, with transparent pixels.
    if (HostWindow::renderer()) t->EnsurePixels();
    return t;
}

// Runs from const readers, hence the mutable fields it changes. A pending source is used up by one
// attempt: on failure the pixels stay transparent and it is not retried. The version is left
// alone, because NativeFor calls EnsurePixels before uploading and so no upload can hold an
// earlier picture.
void Texture::MakePixels() const {
    if (painter_) {
        const Painter paint = std::move(painter_);
        // A moved-from std::function may still test as set. Clearing it before the painter runs
        // keeps EnsurePixels from starting this work again.
        painter_ = nullptr;
        std::vector<Color32> made(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0});
        paint(made);
        // The painter holds the vector itself and could resize it, but Row and the uploads count
        // on width * height * 4 bytes.
        if (made.size() == static_cast<size_t>(width_) * height_) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(made.data());
            pixels_.assign(bytes, bytes + made.size() * 4);
        } else {
            Log::Error("Texture " + name_ + ": its painter changed the pixel count");
            pixels_.assign(static_cast<size_t>(width_) * height_ * 4, uint8_t{0});
        }
        return;
    }
    if (deferredPath_.empty()) return;
    const std::string path = std::move(deferredPath_);
    // A moved-from string has no guaranteed content; an empty path is what marks the image as no
    // longer pending.
    deferredPath_.clear();
    if (deferredRaw_) {
        deferredRaw_ = false;
        pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
        std::ifstream in(path, std::ios::binary);
        if (!in || !in.read(reinterpret_cast<char*>(pixels_.data()), static_cast<std::streamsize>(pixels_.size()))) {
            Log::Error("Cannot load the pixels " + path + ": missing or short");
            // A short read may have filled some rows, so all of them are cleared rather than
            // keeping part of a picture.
            std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
        }
        return;
    }
    EnsureImageLoaders();
    SDL_Surface* s = ToRgba(IMG_Load(path.c_str()));
    // Cleared before the result is looked at, so a failed decode or a changed size leaves a
    // transparent picture of the promised dimensions.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    if (!s || s->w != width_ || s->h != height_) {
        Log::Error("Cannot load the image " + path + ": " + (s ? std::string("its size changed") : IMG_GetError()));
    } else {
        for (int y = 0; y < height_; ++y)
            std::memcpy(pixels_.data() + static_cast<size_t>(y) * width_ * 4,
                        static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                        static_cast<size_t>(width_) * 4);
    }
    if (s) SDL_FreeSurface(s);
}

TexturePtr Texture::LoadFromMemory(const void* data, size_t size, std::string name) {
    EnsureImageLoaders();
    // The upper limit is there because SDL_RWFromConstMem takes the size as an int.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        Log::Error("Cannot read an image from empty or oversized data");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 hands the stream to IMG_Load_RW, which closes it on failure too. Decoding finishes
    // within this call, so `data` need not outlive it.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error(std::string("Cannot decode the image data: ") + IMG_GetError());
        return nullptr;
    }
    return FromSurface(s, std::move(name));
}

TexturePtr Texture::FromPixels(int width, int height, const std::vector<Color32>& pixels, std::string name) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) {
        Log::Error("Texture pixels do not match the size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    TexturePtr t(new Texture());
    t->width_ = width;
    t->height_ = height;
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    t->pixels_.assign(bytes, bytes + pixels.size() * 4);  // copied once, not cleared first
    t->name_ = std::move(name);
    LiveTextures().insert(t.get());
    return t;
}

TexturePtr Texture::Create(int width, int height, Color32 fill, std::string name) {
    // `fill` is captured by value because the painter runs after Create has returned.
    return Generate(
        width, height, [fill](std::vector<Color32>& pixels) { std::fill(pixels.begin(), pixels.end(), fill); },
        std::move(name));
}

TexturePtr Texture::Generate(int width, int height, Painter paint, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    TexturePtr t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->painter_ = paint ? std::move(paint) : [](std::vector<Color32>&) {};
    t->name_ = std::move(name);
    LiveTextures().insert(t.get());
    return t;
}

uint64_t Texture::NextVersion() {
    // survives Engine::Reset: numbers that only grow; only their order matters
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough: the atomic increment alone makes the numbers unique, and no other
    // data is handed over through the counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

TexturePtr Texture::White() {
    static TexturePtr white = [] {
        TexturePtr t = Create(4, 4, {255, 255, 255, 255}, "white");
        // Set before anything can draw the texture, since NativeFor reads filterMode when it
        // creates an upload. The static keeps one reference, so after the first call this texture
        // counts in LiveCount.
        t->filterMode = FilterMode::Point;
        return t;
    }();
    return white;
}

Color32 Texture::GetPixel(int x, int y) const {
    EnsurePixels();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = Row(y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Pending pixels must exist before one is written: until then there is no row to write into.
    // Several SetPixel calls between two draws cost one upload.
    EnsurePixels();
    uint8_t* p = Row(y) + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    version_ = NextVersion();
}

void Texture::SetPixels(const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<size_t>(width_) * height_) {
        Log::Error("SetPixels: wrong pixel count for texture " + name_);
        return;
    }
    // Every pixel is replaced: pixels still to be made or decoded are not needed.
    painter_ = nullptr;
    // Left set, a pending source would make the next EnsurePixels overwrite the pixels assigned
    // below.
    deferredPath_.clear();
    deferredRaw_ = false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    pixels_.assign(bytes, bytes + pixels.size() * 4);
    version_ = NextVersion();
}

std::vector<Color32> Texture::GetPixels() const {
    EnsurePixels();
    std::vector<Color32> out(static_cast<size_t>(width_) * height_);
    std::memcpy(out.data(), pixels_.data(), pixels_.size());
    return out;
}

// Keeps one upload per renderer. An existing one with an older version gets the whole picture
// again in place, so the returned pointer stays the same until the upload is released.
SDL_Texture* Texture::NativeFor(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    EnsurePixels();
    if (pixels_.empty()) return nullptr;
    const int pitch = width_ * 4;
    for (auto& u : uploads_) {
        if (u.renderer != renderer) continue;
        if (u.version != version_) {
            SDL_UpdateTexture(u.texture, nullptr, pixels_.data(), pitch);
            u.version = version_;
        }
        return u.texture;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!t) {
        Log::Error("Cannot upload texture " + name_ + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels_.data(), pitch);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // From here on uploads_ owns the SDL texture; the destructor or ReleaseNativeFor destroys it.
    uploads_.push_back({renderer, t, version_});
    return t;
}

// The CPU pixels stay, so NativeFor can upload them again to another renderer. An entry left
// behind could also match a new renderer created at the same address.
void Texture::ReleaseNativeFor(SDL_Renderer* renderer) {
    for (Texture* t : LiveTextures()) {
        auto& ups = t->uploads_;
        for (auto it = ups.begin(); it != ups.end();) {
            if (it->renderer == renderer) {
                SDL_DestroyTexture(it->texture);
                it = ups.erase(it);
            } else {
                ++it;
            }
        }
    }
}

size_t Texture::LiveCount() {
    return LiveTextures().size();
}

}  // namespace engine
