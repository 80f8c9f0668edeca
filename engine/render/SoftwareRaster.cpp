#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/core/ResetRegistrar.h"
#include "engine/render/Texture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::SoftwareRaster {
namespace {

// x / 255 rounded down, exact for 0 <= x <= 65280 (every product of two bytes).
inline uint32_t Div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// One texel `s` multiplied by `m` and blended over `d` (SDL's blend: the source's colour
// weighted by its alpha, plus what is there weighted by the rest).
inline void BlendPixel(uint8_t* d, const uint8_t* s, const uint8_t* m) {
    const uint32_t a = Div255(uint32_t{s[3]} * m[3]);
    if (a == 0) return;
    const uint32_t rest = 255 - a;
    for (int c = 0; c < 3; ++c)
        d[c] = static_cast<uint8_t>(Div255(Div255(uint32_t{s[c]} * m[c]) * a) + Div255(rest * d[c]));
    d[3] = static_cast<uint8_t>(a + Div255(rest * d[3]));
}

#if defined(__SSE2__)
inline __m128i Div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Two pixels as 16-bit channels: source `s` times `m`, blended over `d`.
inline __m128i Blend2(__m128i s, __m128i m, __m128i d, bool plain) {
    if (!plain) s = Div255x8(_mm_mullo_epi16(s, m));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i c255 = _mm_set1_epi16(255);
    // Colour lanes weighted by alpha; the alpha lane by 255 (unchanged).
    const __m128i weight = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, c255));
    s = Div255x8(_mm_mullo_epi16(s, weight));
    return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(c255, a))));
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TOLVA_RASTER_AVX2 1
#include <immintrin.h>
// x / 255 rounded down for every 16-bit x, as (x * 0x8081) >> 23 (the same as Div255).
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}
// Four pixels as 16-bit channels: source `s` times `m`, blended over `d`.
__attribute__((target("avx2"))) inline __m256i Blend4(__m256i s, __m256i m, __m256i d, bool plain) {
    if (!plain) s = Div255x16(_mm256_mullo_epi16(s, m));
    // Each pixel's alpha in its four channels.
    const __m256i spread = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7, 6,
                                            7, 14, 15, 14, 15, 14, 15, 14, 15);
    const __m256i a = _mm256_shuffle_epi8(s, spread);
    const __m256i c255 = _mm256_set1_epi16(255);
    // Colour channels weighted by alpha; the alpha channel by 255 (unchanged).
    s = Div255x16(_mm256_mullo_epi16(s, _mm256_blend_epi16(a, c255, 0x88)));
    return _mm256_add_epi16(s, Div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(c255, a))));
}
// 8 pixels, or those of `mask` (the others read as 0).
__attribute__((target("avx2"))) inline __m256i Load8(const uint8_t* p, bool whole, __m256i mask) {
    return whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))
                 : _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
}
// What BlendRow does, 8 pixels at a time; the last few through masked loads and stores
// (the lanes past the row read as clear pixels and are not written). Over `rows` rows,
// `dPitch` and `sPitch` bytes apart (`mods`, when given, is for one row only).
__attribute__((target("avx2"))) void BlendRowsAvx2(uint8_t* d, size_t dPitch, const uint8_t* s, size_t sPitch,
                                                   const uint8_t* mods, const uint8_t mod[4], int n, int rows) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const bool plain = !mods && mod[0] == 255 && mod[1] == 255 && mod[2] == 255 && mod[3] == 255;
    const __m256i m =
        _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(uint32_t{mod[0]} | uint32_t{mod[1]} << 8 |
                                                                uint32_t{mod[2]} << 16 | uint32_t{mod[3]} << 24)),
                             zero);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    for (int row = 0; row < rows; ++row, d += dPitch, s += sPitch)
        for (int i = 0; i < n; i += 8) {
            const bool whole = i + 8 <= n;
            const __m256i mask = whole ? _mm256_set1_epi32(-1) : _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
            const __m256i sp = Load8(s + 4 * i, whole, mask);
            const __m256i alpha = _mm256_and_si256(sp, alphaMask);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;  // all clear
            __m256i out;
            const bool opaque = whole && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1;
            if (opaque && plain) {
                out = sp;
            } else if (opaque && !mods && mod[3] == 255) {
                // Opaque over anything: the texel times the colour.
                out = _mm256_packus_epi16(Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sp, zero), m)),
                                          Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sp, zero), m)));
            } else {
                __m256i mlo = m, mhi = m;
                if (mods) {
                    const __m256i mp = Load8(mods + 4 * i, whole, mask);
                    mlo = _mm256_unpacklo_epi8(mp, zero);
                    mhi = _mm256_unpackhi_epi8(mp, zero);
                }
                const __m256i dp = Load8(d + 4 * i, whole, mask);
                const __m256i lo = Blend4(_mm256_unpacklo_epi8(sp, zero), mlo, _mm256_unpacklo_epi8(dp, zero), plain);
                const __m256i hi = Blend4(_mm256_unpackhi_epi8(sp, zero), mhi, _mm256_unpackhi_epi8(dp, zero), plain);
                out = _mm256_packus_epi16(lo, hi);
            }
            if (whole)
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 4 * i), out);
            else
                _mm256_maskstore_epi32(reinterpret_cast<int*>(d + 4 * i), mask, out);
        }
}
const bool HAS_AVX2 = __builtin_cpu_supports("avx2");
#endif

// Blends `n` texels of `s` over `d`, each multiplied by `mods` (4 bytes a pixel) or, when
// `mods` is null, by `mod`.
void BlendRow(uint8_t* d, const uint8_t* s, const uint8_t* mods, const uint8_t mod[4], int n) {
    int i = 0;
#if defined(TOLVA_RASTER_AVX2)
    if (HAS_AVX2) {
        BlendRowsAvx2(d, 0, s, 0, mods, mod, n, 1);
        return;
    }
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const bool plain = !mods && mod[0] == 255 && mod[1] == 255 && mod[2] == 255 && mod[3] == 255;
    __m128i m = zero;
    if (!mods) {
        const __m128i one = _mm_cvtsi32_si128(static_cast<int>(uint32_t{mod[0]} | uint32_t{mod[1]} << 8 |
                                                               uint32_t{mod[2]} << 16 | uint32_t{mod[3]} << 24));
        m = _mm_unpacklo_epi8(_mm_shuffle_epi32(one, 0), zero);
    }
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i alpha = _mm_and_si128(sp, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;  // all clear
        if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), sp);  // all opaque
            continue;
        }
        __m128i mlo = m, mhi = m;
        if (mods) {
            const __m128i mp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mods + 4 * i));
            mlo = _mm_unpacklo_epi8(mp, zero);
            mhi = _mm_unpackhi_epi8(mp, zero);
        }
        const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4 * i));
        const __m128i lo = Blend2(_mm_unpacklo_epi8(sp, zero), mlo, _mm_unpacklo_epi8(dp, zero), plain);
        const __m128i hi = Blend2(_mm_unpackhi_epi8(sp, zero), mhi, _mm_unpackhi_epi8(dp, zero), plain);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 4 * i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) BlendPixel(d + 4 * i, s + 4 * i, mods ? mods + 4 * i : mod);
}

// BlendRow over `rows` rows, `dPitch` and `sPitch` bytes apart (a source pitch of 0 blends one
// row of texels into each), all multiplied by `mod`.
void BlendRows(uint8_t* d, size_t dPitch, const uint8_t* s, size_t sPitch, const uint8_t mod[4], int n, int rows) {
#if defined(TOLVA_RASTER_AVX2)
    if (HAS_AVX2) {
        BlendRowsAvx2(d, dPitch, s, sPitch, nullptr, mod, n, rows);
        return;
    }
#endif
    for (int row = 0; row < rows; ++row, d += dPitch, s += sPitch) BlendRow(d, s, nullptr, mod, n);
}

// Scratch rows, kept between draws.
std::vector<uint8_t>& SourceRow() {
    // survives Engine::Reset: scratch, written before every read
    static std::vector<uint8_t> row;
    return row;
}
std::vector<uint8_t>& WhiteRow() {
    // survives Engine::Reset: scratch, only ever white
    static std::vector<uint8_t> row;
    return row;
}
std::vector<uint8_t>& ModRow() {
    // survives Engine::Reset: scratch, written before every read
    static std::vector<uint8_t> row;
    return row;
}

// The first pixel whose centre lies at or after `edge`: ceil(edge - 0.5), clamped to [lo, hi].
int FirstCentre(float edge, int lo, int hi) {
    const float v = std::ceil(edge - 0.5f);
    if (!(v > static_cast<float>(lo))) return lo;  // NaN too
    if (v > static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
}

struct Vert {
    float x, y, u, v;
    uint8_t c[4];
};

// ---- Art kept at drawn sizes ----

struct ArtKey {
    uint64_t version;
    float u0, v0, u1, v1;
    int width, height;
    bool point;
    bool operator==(const ArtKey&) const = default;
};
struct ArtKeyHash {
    size_t operator()(const ArtKey& k) const {
        uint64_t h = k.version * 0x9E3779B97F4A7C15ull;
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
        uint32_t bits[4];
        std::memcpy(bits, &k.u0, 4);
        std::memcpy(bits + 1, &k.v0, 4);
        std::memcpy(bits + 2, &k.u1, 4);
        std::memcpy(bits + 3, &k.v1, 4);
        for (uint32_t b : bits) mix(b);
        mix(static_cast<uint64_t>(k.width) << 32 | static_cast<uint32_t>(k.height));
        mix(k.point);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};
struct Art {
    std::vector<uint8_t> pixels;
    uint64_t lastUse = 0;
};
struct ArtStore {
    std::unordered_map<ArtKey, Art, ArtKeyHash> arts;
    size_t bytes = 0;
    uint64_t clock = 0;
    // Small pictures by version: whether every texel is the same, and then that texel.
    std::unordered_map<uint64_t, std::pair<bool, uint32_t>> plain;
};
ArtStore& Store() {
    static ArtStore store;
    return store;
}
// What the kept art may hold; past it, the older half is dropped.
constexpr size_t KEPT_ART_BYTES = 32u << 20;
// Art of fewer pixels is made again at each draw (quicker than keeping it: small draws, such
// as bars that change their height every frame, are seldom drawn twice at one size).
constexpr size_t SMALL_ART_PIXELS = 256;

// The texels [s0, s1) of a row of `size` texels resampled to `n` pixel centres: for each
// pixel the left texel, the right one and the right one's weight (0..256). A reversed range
// (s1 < s0) is read backwards.
struct Tap {
    int i0, i1, w;
};
void Taps(float s0, float s1, int size, int n, bool point, std::vector<Tap>& taps) {
    taps.resize(static_cast<size_t>(n));
    const float lo = std::min(s0, s1), hi = std::max(s0, s1);
    const int first = std::clamp(static_cast<int>(std::floor(lo + 1e-4f)), 0, size - 1);
    const int last = std::clamp(static_cast<int>(std::ceil(hi - 1e-4f)) - 1, first, size - 1);
    const float step = (s1 - s0) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float at = s0 + (static_cast<float>(i) + 0.5f) * step;
        if (point) {
            const int t = std::clamp(static_cast<int>(std::floor(at)), first, last);
            taps[i] = {t, t, 0};
            continue;
        }
        const float f = std::clamp(at - 0.5f, static_cast<float>(first), static_cast<float>(last));
        const int t0 = static_cast<int>(f);
        const int t1 = std::min(t0 + 1, last);
        taps[i] = {t0, t1, static_cast<int>(std::lround((f - static_cast<float>(t0)) * 256.0f))};
    }
}

void MakeArt(const Texture& texture, const ArtKey& key, uint8_t* out) {
    // survives Engine::Reset: scratch, written before every read
    static std::vector<Tap> xs, ys;
    const int tw = texture.width(), th = texture.height();
    Taps(key.u0 * tw, key.u1 * tw, tw, key.width, key.point, xs);
    Taps(key.v0 * th, key.v1 * th, th, key.height, key.point, ys);
    const uint8_t* px = texture.pixelData();
    const size_t rowBytes = static_cast<size_t>(tw) * 4;
    // The texel columns the taps read.
    int first = tw, last = -1;
    for (const Tap& t : xs) {
        first = std::min({first, t.i0, t.i1});
        last = std::max({last, t.i0, t.i1});
    }
    // survives Engine::Reset: scratch, written before every read
    static std::vector<uint16_t> mixed;
    mixed.resize(static_cast<size_t>(last - first + 1) * 4);
    for (int y = 0; y < key.height; ++y) {
        // The two rows mixed first (256ths), then the columns.
        const uint8_t* r0 = px + static_cast<size_t>(ys[y].i0) * rowBytes;
        const uint8_t* r1 = px + static_cast<size_t>(ys[y].i1) * rowBytes;
        const int wy = ys[y].w;
        for (int i = first * 4, j = 0; i < (last + 1) * 4; ++i, ++j)
            mixed[j] = static_cast<uint16_t>(r0[i] * (256 - wy) + r1[i] * wy);
        uint8_t* o = out + static_cast<size_t>(y) * key.width * 4;
        for (int x = 0; x < key.width; ++x, o += 4) {
            const Tap& t = xs[x];
            const uint16_t* l = mixed.data() + (t.i0 - first) * 4;
            const uint16_t* r = mixed.data() + (t.i1 - first) * 4;
            for (int k = 0; k < 4; ++k)
                o[k] = static_cast<uint8_t>((l[k] * (256 - t.w) + r[k] * t.w + (1 << 15)) >> 16);
        }
    }
}

// The texture's texels [u0, u1) x [v0, v1) at `width` x `height` pixels: kept art, or (when it
// would not fit) art made into `scratch`.
const uint8_t* ArtAt(Texture& texture, const ArtKey& key, std::vector<uint8_t>& scratch) {
    ArtStore& store = Store();
    const size_t bytes = static_cast<size_t>(key.width) * key.height * 4;
    if (bytes > KEPT_ART_BYTES / 4 || bytes <= SMALL_ART_PIXELS * 4) {
        scratch.resize(bytes);
        MakeArt(texture, key, scratch.data());
        return scratch.data();
    }
    auto found = store.arts.find(key);
    if (found != store.arts.end()) {
        found->second.lastUse = ++store.clock;
        return found->second.pixels.data();
    }
    if (store.bytes + bytes > KEPT_ART_BYTES) {
        // Drop the older half (by last use).
        std::vector<uint64_t> uses;
        uses.reserve(store.arts.size());
        for (const auto& [k, art] : store.arts) uses.push_back(art.lastUse);
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        const uint64_t cut = uses[uses.size() / 2];
        std::erase_if(store.arts, [&](const auto& entry) {
            if (entry.second.lastUse > cut) return false;
            store.bytes -= entry.second.pixels.size();
            return true;
        });
    }
    Art& art = store.arts[key];
    art.pixels.resize(bytes);
    art.lastUse = ++store.clock;
    store.bytes += bytes;
    MakeArt(texture, key, art.pixels.data());
    return art.pixels.data();
}

// ---- Rectangles ----

// Whether every texel of `texture` is the same (then `texel` is it): such a picture is that
// texel at any size and with any filter, so it is drawn as a fill. Pictures of up to 64 x 64
// texels are looked at, once for each version.
bool OneTexel(const Texture& texture, uint32_t& texel) {
    constexpr int MOST = 64 * 64;
    const int count = texture.width() * texture.height();
    if (count <= 0 || count > MOST) return false;
    auto& plain = Store().plain;
    auto found = plain.find(texture.version());
    if (found == plain.end()) {
        if (plain.size() >= 1024) plain.clear();
        const uint8_t* px = texture.pixelData();
        uint32_t first;
        std::memcpy(&first, px, 4);
        bool same = true;
        for (int i = 1; i < count && same; ++i) same = std::memcmp(px + 4 * i, &first, 4) == 0;
        found = plain.emplace(texture.version(), std::pair{same, first}).first;
    }
    texel = found->second.second;
    return found->second.first;
}

// The upright rectangle (x0, y0)-(x1, y1) with texture coordinates u0..u1, v0..v1 across it
// and one colour.
void DrawRect(const PixelTarget& target, PixelBounds clip, Texture* texture, float x0, float y0, float x1, float y1,
              float u0, float v0, float u1, float v1, const uint8_t color[4], TouchedTiles* touched) {
    if (color[3] == 0) return;
    constexpr int FAR = 1 << 24;
    const int fx0 = FirstCentre(x0, -FAR, FAR), fx1 = FirstCentre(x1, -FAR, FAR);
    const int fy0 = FirstCentre(y0, -FAR, FAR), fy1 = FirstCentre(y1, -FAR, FAR);
    const int width = fx1 - fx0, height = fy1 - fy0;
    const int cx0 = std::max(fx0, clip.x0), cx1 = std::min(fx1, clip.x1);
    const int cy0 = std::max(fy0, clip.y0), cy1 = std::min(fy1, clip.y1);
    if (width <= 0 || height <= 0 || cx0 >= cx1 || cy0 >= cy1) return;
    if (touched) touched->Mark({cx0, cy0, cx1, cy1});
    const int n = cx1 - cx0;
    auto dstRow = [&](int y) { return target.pixels + static_cast<size_t>(y) * target.pitch + cx0 * 4; };
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        // White multiplied by the colour: the colour itself.
        std::vector<uint8_t>& row = SourceRow();
        row.resize(static_cast<size_t>(n) * 4);
        for (int i = 0; i < n; ++i) std::memcpy(row.data() + 4 * i, color, 4);
        static const uint8_t white[4] = {255, 255, 255, 255};
        BlendRows(dstRow(cy0), target.pitch, row.data(), 0, white, n, cy1 - cy0);
        return;
    }
    const int tw = texture->width(), th = texture->height();
    if (uint32_t texel; OneTexel(*texture, texel)) {
        std::vector<uint8_t>& row = SourceRow();
        row.resize(static_cast<size_t>(n) * 4);
        for (int i = 0; i < n; ++i) std::memcpy(row.data() + 4 * i, &texel, 4);
        BlendRows(dstRow(cy0), target.pitch, row.data(), 0, color, n, cy1 - cy0);
        return;
    }
    const float su0 = u0 * tw, su1 = u1 * tw, sv0 = v0 * th, sv1 = v1 * th;
    const float ix = std::round(su0), iy = std::round(sv0);
    const bool unscaled = std::fabs(su1 - su0 - width) < 1e-3f && std::fabs(sv1 - sv0 - height) < 1e-3f &&
                          std::fabs(su0 - ix) < 1e-3f && std::fabs(sv0 - iy) < 1e-3f && ix >= 0 && iy >= 0 &&
                          ix + width <= tw && iy + height <= th;
    const uint8_t* pixels;
    size_t pitch;
    // survives Engine::Reset: scratch, written before every read
    static std::vector<uint8_t> scratch;
    if (unscaled) {
        pixels = texture->pixelData() + (static_cast<size_t>(iy) * tw + static_cast<size_t>(ix)) * 4;
        pitch = static_cast<size_t>(tw) * 4;
    } else {
        const ArtKey key{texture->version(), u0, v0, u1, v1, width, height, texture->filterMode == FilterMode::Point};
        pixels = ArtAt(*texture, key, scratch);
        pitch = static_cast<size_t>(width) * 4;
    }
    BlendRows(dstRow(cy0), target.pitch,
              pixels + static_cast<size_t>(cy0 - fy0) * pitch + static_cast<size_t>(cx0 - fx0) * 4, pitch, color, n,
              cy1 - cy0);
}

// Whether the triangles (a, b, c) and (d, e, f) make an upright rectangle of one colour whose
// texture coordinates run along its sides; then its corners.
bool AsRect(const Vert* v, const int* t, float& x0, float& y0, float& x1, float& y1, float& u0, float& v0, float& u1,
            float& v1) {
    int shared = 0;
    int corners[4];
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        corners[count++] = t[i];
        for (int j = 3; j < 6; ++j) shared += t[i] == t[j];
    }
    if (shared != 2) return false;
    for (int j = 3; j < 6; ++j)
        if (t[j] != t[0] && t[j] != t[1] && t[j] != t[2]) corners[count++] = t[j];
    if (count != 4) return false;
    const Vert& first = v[corners[0]];
    float xs[2] = {first.x, first.x}, ys[2] = {first.y, first.y};
    for (int i : corners) {
        if (std::memcmp(v[i].c, first.c, 4) != 0) return false;
        xs[0] = std::min(xs[0], v[i].x);
        xs[1] = std::max(xs[1], v[i].x);
        ys[0] = std::min(ys[0], v[i].y);
        ys[1] = std::max(ys[1], v[i].y);
    }
    if (!(xs[0] < xs[1]) || !(ys[0] < ys[1])) return false;
    bool seen[2][2] = {};
    float us[2] = {}, vs[2] = {};
    bool haveU[2] = {}, haveV[2] = {};
    for (int i : corners) {
        const Vert& p = v[i];
        const int cx = p.x == xs[0] ? 0 : p.x == xs[1] ? 1 : -1;
        const int cy = p.y == ys[0] ? 0 : p.y == ys[1] ? 1 : -1;
        if (cx < 0 || cy < 0 || seen[cx][cy]) return false;
        seen[cx][cy] = true;
        if (haveU[cx] && us[cx] != p.u) return false;
        if (haveV[cy] && vs[cy] != p.v) return false;
        us[cx] = p.u;
        vs[cy] = p.v;
        haveU[cx] = haveV[cy] = true;
    }
    // The two triangles share a diagonal (not a side, where they would overlap).
    int s[2], k = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j < 6; ++j)
            if (t[i] == t[j] && k < 2) s[k++] = t[i];
    if (v[s[0]].x == v[s[1]].x || v[s[0]].y == v[s[1]].y) return false;
    x0 = xs[0];
    x1 = xs[1];
    y0 = ys[0];
    y1 = ys[1];
    u0 = us[0];
    u1 = us[1];
    v0 = vs[0];
    v1 = vs[1];
    return true;
}

// ---- Triangles ----

// The texels of a row of `n` pixels: pixel i takes the texel at column (uu + i dU) >> 16 and
// row (vv + i dV) >> 16 (16.16 fixed point), each clamped to [t0, t1].
void FetchRow(uint8_t* out, const uint8_t* texels, int tw, int64_t uu, int64_t vv, int64_t dU, int64_t dV, int tx0,
              int tx1, int ty0, int ty1, int n) {
    for (int i = 0; i < n; ++i, uu += dU, vv += dV) {
        const int tx = static_cast<int>(std::clamp<int64_t>(uu >> 16, tx0, tx1));
        const int ty = static_cast<int>(std::clamp<int64_t>(vv >> 16, ty0, ty1));
        std::memcpy(out + 4 * i, texels + (static_cast<size_t>(ty) * tw + static_cast<size_t>(tx)) * 4, 4);
    }
}

#if defined(TOLVA_RASTER_AVX2)
// FetchRow 8 pixels at a time, for rows whose positions all fit in 32 bits (the sums below
// wrap past the row's end, where the lanes are clamped and not stored).
__attribute__((target("avx2"))) void FetchRowAvx2(uint8_t* out, const uint8_t* texels, int tw, int32_t uu, int32_t vv,
                                                  int32_t dU, int32_t dV, int tx0, int tx1, int ty0, int ty1, int n) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(uu), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dU)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(vv), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dV)));
    const __m256i stepU = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(dU) * 8u));
    const __m256i stepV = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(dV) * 8u));
    const __m256i loX = _mm256_set1_epi32(tx0), hiX = _mm256_set1_epi32(tx1);
    const __m256i loY = _mm256_set1_epi32(ty0), hiY = _mm256_set1_epi32(ty1);
    const __m256i pitch = _mm256_set1_epi32(tw);
    const int* base = reinterpret_cast<const int*>(texels);
    for (int i = 0; i < n; i += 8) {
        const __m256i tx = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(u, 16), loX), hiX);
        const __m256i ty = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v, 16), loY), hiY);
        const __m256i texel = _mm256_i32gather_epi32(base, _mm256_add_epi32(_mm256_mullo_epi32(ty, pitch), tx), 4);
        if (i + 8 <= n)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * i), texel);
        else
            _mm256_maskstore_epi32(reinterpret_cast<int*>(out + 4 * i),
                                   _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes), texel);
        u = _mm256_add_epi32(u, stepU);
        v = _mm256_add_epi32(v, stepV);
    }
}
#endif

// The colours of a row of `n` pixels: channel k of pixel i is col[k] + i * step[k], clamped to
// [0, 255] and rounded.
void ShadeRow(uint8_t* out, const float col[4], const float step[4], int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128 c = _mm_loadu_ps(col), d = _mm_loadu_ps(step);
    const __m128 lo = _mm_setzero_ps(), hi = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
    auto pixel = [&](int at) {
        const __m128 value = _mm_add_ps(c, _mm_mul_ps(d, _mm_set1_ps(static_cast<float>(at))));
        return _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(value, lo), hi), half));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i pair0 = _mm_packs_epi32(pixel(i), pixel(i + 1));
        const __m128i pair1 = _mm_packs_epi32(pixel(i + 2), pixel(i + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), _mm_packus_epi16(pair0, pair1));
    }
    for (; i < n; ++i) {
        const __m128i one = _mm_packs_epi32(pixel(i), pixel(i));
        const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(one, one));
        std::memcpy(out + 4 * i, &bytes, 4);
    }
#endif
    for (; i < n; ++i)
        for (int k = 0; k < 4; ++k) {
            const float value = col[k] + step[k] * static_cast<float>(i);
            out[4 * i + k] = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
        }
}

void DrawTriangle(const PixelTarget& target, PixelBounds clip, Texture* texture, const Vert& a, const Vert& b,
                  const Vert& c, TouchedTiles* touched) {
    if (a.c[3] == 0 && b.c[3] == 0 && c.c[3] == 0) return;
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (!(std::fabs(area) > 0)) return;  // flat, or not a number
    const int r0 = FirstCentre(std::min({a.y, b.y, c.y}), clip.y0, clip.y1);
    const int r1 = FirstCentre(std::max({a.y, b.y, c.y}), clip.y0, clip.y1);
    if (r0 >= r1) return;
    // Edges ordered top to bottom, so that two triangles sharing one find the same crossings.
    struct Edge {
        float x0, y0, x1, y1, slope;
    };
    Edge edges[3];
    int edgeCount = 0;
    for (const auto& [p, q] : {std::pair{&a, &b}, std::pair{&b, &c}, std::pair{&c, &a}}) {
        const Vert* top = p->y <= q->y ? p : q;
        const Vert* bottom = p->y <= q->y ? q : p;
        if (top->y == bottom->y) continue;
        edges[edgeCount++] = {top->x, top->y, bottom->x, bottom->y, (bottom->x - top->x) / (bottom->y - top->y)};
    }
    // Attributes across the triangle: value at a, and steps per pixel in x and y.
    auto plane = [&](float va, float vb, float vc, float& dx, float& dy) {
        dx = ((vb - va) * (c.y - a.y) - (vc - va) * (b.y - a.y)) / area;
        dy = ((vc - va) * (b.x - a.x) - (vb - va) * (c.x - a.x)) / area;
    };
    const bool uniform = std::memcmp(a.c, b.c, 4) == 0 && std::memcmp(a.c, c.c, 4) == 0;
    const bool textured = texture && texture->width() > 0 && texture->height() > 0;
    const int tw = textured ? texture->width() : 1, th = textured ? texture->height() : 1;
    float dudx = 0, dudy = 0, dvdx = 0, dvdy = 0, dcdx[4] = {}, dcdy[4] = {};
    // Texel coordinates at the corners as SDL's triangles take them: whole texels, those on the
    // far edge of the triangle's texels one back (so that a texture's last row and column show
    // only where the coordinates reach them, and a bordered plate's far border stays thin).
    float su[3] = {0, 0, 0}, sv[3] = {0, 0, 0};
    int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
    if (textured) {
        auto corners = [](float p, float q, float r, int size, float(&out)[3], int& lo, int& hi) {
            const float limit = 1 << 20;
            const float in[3] = {p, q, r};
            for (int k = 0; k < 3; ++k) out[k] = std::trunc(std::clamp(in[k] * size, -limit, limit));
            const float least = std::min({out[0], out[1], out[2]}), most = std::max({out[0], out[1], out[2]});
            if (most > least)
                for (float& v : out)
                    if (v == most) v -= 1;
            lo = static_cast<int>(std::clamp(least, 0.0f, static_cast<float>(size - 1)));
            hi = std::max(
                lo, static_cast<int>(std::clamp(most > least ? most - 1 : most, 0.0f, static_cast<float>(size - 1))));
        };
        corners(a.u, b.u, c.u, tw, su, tx0, tx1);
        corners(a.v, b.v, c.v, th, sv, ty0, ty1);
    }
    plane(su[0], su[1], su[2], dudx, dudy);
    plane(sv[0], sv[1], sv[2], dvdx, dvdy);
    if (!uniform)
        for (int k = 0; k < 4; ++k) plane(a.c[k], b.c[k], c.c[k], dcdx[k], dcdy[k]);
    const uint8_t* texels = textured ? texture->pixelData() : nullptr;
    std::vector<uint8_t>& src = SourceRow();
    std::vector<uint8_t>& mods = ModRow();
    const size_t widest = static_cast<size_t>(clip.x1 - clip.x0) * 4;
    if (src.size() < widest) src.resize(widest);
    if (!uniform && mods.size() < widest) mods.resize(widest);
    // Texel positions in 16.16 fixed point.
    // (Vertices far past the frame can make the steps overflow: those read texel 0.)
    auto fixed = [](float value, float limit) {
        return std::isfinite(value) ? static_cast<int64_t>(std::floor(std::clamp(value, -limit, limit) * 65536.0f))
                                    : int64_t{0};
    };
    const int64_t dU = fixed(dudx, 4096.0f), dV = fixed(dvdx, 4096.0f);
    if (!textured) {
        // White, multiplied by the colours.
        std::vector<uint8_t>& white = WhiteRow();
        if (white.size() < widest) white.assign(widest, 255);
    }
    // A triangle of finite corners has two edges across each of its rows: the one from its top
    // to its bottom and one of the other two (the upper one above the middle corner).
    const Edge* across = nullptr;
    const Edge* upper = nullptr;
    const Edge* lower = nullptr;
    float middle = 0;
    if (edgeCount == 3 && std::isfinite(area)) {
        float top = edges[0].y0, bottom = edges[0].y1;
        for (const Edge& E : edges) {
            top = std::min(top, E.y0);
            bottom = std::max(bottom, E.y1);
        }
        for (const Edge& E : edges) {
            if (E.y0 == top && E.y1 == bottom && !across)
                across = &E;
            else if (E.y0 == top)
                upper = &E;
            else
                lower = &E;
        }
        if (!across || !upper || !lower) across = nullptr;
        if (across) middle = upper->y1;
    } else if (edgeCount == 2 && std::isfinite(area)) {
        across = &edges[0];
        lower = upper = &edges[1];
        middle = edges[0].y0;
    }
    PixelBounds drawn{clip.x1, clip.y1, clip.x0, clip.y0};
    for (int y = r0; y < r1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float xl = 0, xr = 0;
        if (across) {
            const Edge& other = yc < middle ? *upper : *lower;
            if (yc < across->y0 || yc >= across->y1 || yc < other.y0 || yc >= other.y1) continue;
            const float x0 = across->x0 + (yc - across->y0) * across->slope;
            const float x1 = other.x0 + (yc - other.y0) * other.slope;
            xl = std::min(x0, x1);
            xr = std::max(x0, x1);
        } else {
            int found = 0;
            for (int e = 0; e < edgeCount; ++e) {
                const Edge& E = edges[e];
                if (yc < E.y0 || yc >= E.y1) continue;
                const float x = E.x0 + (yc - E.y0) * E.slope;
                if (found == 0) {
                    xl = xr = x;
                } else {
                    xl = std::min(xl, x);
                    xr = std::max(xr, x);
                }
                ++found;
            }
            if (found < 2) continue;
        }
        const int c0 = FirstCentre(xl, clip.x0, clip.x1), c1 = FirstCentre(xr, clip.x0, clip.x1);
        if (c0 >= c1) continue;
        drawn = {std::min(drawn.x0, c0), std::min(drawn.y0, y), std::max(drawn.x1, c1), y + 1};
        const int n = c1 - c0;
        const float fx = static_cast<float>(c0) + 0.5f - a.x, fy = yc - a.y;
        float u = su[0] + dudx * fx + dudy * fy, v = sv[0] + dvdx * fx + dvdy * fy;
        uint8_t* s = textured ? src.data() : WhiteRow().data();
        if (textured) {
            const int64_t uu = fixed(u, 32767.0f), vv = fixed(v, 32767.0f);
#if defined(TOLVA_RASTER_AVX2)
            auto fits = [n](int64_t at, int64_t step) {
                const int64_t end = at + step * (n - 1);
                return std::min(at, end) >= INT32_MIN && std::max(at, end) <= INT32_MAX;
            };
            if (HAS_AVX2 && fits(uu, dU) && fits(vv, dV))
                FetchRowAvx2(s, texels, tw, static_cast<int32_t>(uu), static_cast<int32_t>(vv),
                             static_cast<int32_t>(dU), static_cast<int32_t>(dV), tx0, tx1, ty0, ty1, n);
            else
#endif
                FetchRow(s, texels, tw, uu, vv, dU, dV, tx0, tx1, ty0, ty1, n);
        }
        const uint8_t* m = nullptr;
        if (!uniform) {
            float col[4];
            for (int k = 0; k < 4; ++k) col[k] = a.c[k] + dcdx[k] * fx + dcdy[k] * fy;
            ShadeRow(mods.data(), col, dcdx, n);
            m = mods.data();
        }
        BlendRow(target.pixels + static_cast<size_t>(y) * target.pitch + c0 * 4, s, m, a.c, n);
    }
    if (touched && drawn.x0 < drawn.x1) touched->Mark(drawn);
}

}  // namespace

void TouchedTiles::Reset(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    columns_ = (width_ + (1 << SHIFT) - 1) >> SHIFT;
    rows_ = (height_ + (1 << SHIFT) - 1) >> SHIFT;
    marks_.assign(static_cast<size_t>(columns_) * rows_, 0);
}

void TouchedTiles::Mark(PixelBounds b) {
    const int x0 = std::max(b.x0, 0), y0 = std::max(b.y0, 0);
    const int x1 = std::min(b.x1, width_), y1 = std::min(b.y1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0 >> SHIFT; row <= (y1 - 1) >> SHIFT; ++row)
        std::memset(marks_.data() + static_cast<size_t>(row) * columns_ + (x0 >> SHIFT), 1,
                    static_cast<size_t>(((x1 - 1) >> SHIFT) - (x0 >> SHIFT) + 1));
}

void DrawGeometry(const PixelTarget& target, PixelBounds clip, Texture* texture, const float* xy, const uint8_t* rgba,
                  const float* uv, int vertexCount, const int* indices, int indexCount, TouchedTiles* touched) {
    if (!target.pixels || vertexCount <= 0) return;
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, target.width);
    clip.y1 = std::min(clip.y1, target.height);
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
    // survives Engine::Reset: scratch, written before every read
    static std::vector<Vert> verts;
    verts.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const float u = uv ? uv[2 * i] : 0.0f, v = uv ? uv[2 * i + 1] : 0.0f;
        verts[i] = {
            xy[2 * i], xy[2 * i + 1], std::isfinite(u) ? u : 0.0f, std::isfinite(v) ? v : 0.0f, {255, 255, 255, 255}};
        if (rgba) std::memcpy(verts[i].c, rgba + 4 * i, 4);
    }
    // survives Engine::Reset: scratch, written before every read
    static std::vector<int> sequence;
    if (!indices || indexCount <= 0) {
        sequence.resize(static_cast<size_t>(vertexCount - vertexCount % 3));
        for (size_t i = 0; i < sequence.size(); ++i) sequence[i] = static_cast<int>(i);
        indices = sequence.data();
        indexCount = static_cast<int>(sequence.size());
    }
    auto valid = [vertexCount](const int* t) {
        return t[0] >= 0 && t[1] >= 0 && t[2] >= 0 && t[0] < vertexCount && t[1] < vertexCount && t[2] < vertexCount;
    };
    for (int t = 0; t + 2 < indexCount;) {
        const int* tri = indices + t;
        if (t + 5 < indexCount && valid(tri) && valid(tri + 3)) {
            float x0, y0, x1, y1, u0, v0, u1, v1;
            if (AsRect(verts.data(), tri, x0, y0, x1, y1, u0, v0, u1, v1)) {
                DrawRect(target, clip, texture, x0, y0, x1, y1, u0, v0, u1, v1, verts[tri[0]].c, touched);
                t += 6;
                continue;
            }
        }
        if (valid(tri)) DrawTriangle(target, clip, texture, verts[tri[0]], verts[tri[1]], verts[tri[2]], touched);
        t += 3;
    }
}

// The kept art goes with the scene, as the textures it was made from do.
const ResetRegistrar kResetKeptArt([] { ForgetKeptArt(); });

size_t KeptArtCount() {
    return Store().arts.size();
}
size_t KeptArtBytes() {
    return Store().bytes;
}
void ForgetKeptArt() {
    Store().arts.clear();
    Store().plain.clear();
    Store().bytes = 0;
}

}  // namespace engine::SoftwareRaster
