#pragma once
// Triangles drawn straight into a frame's pixels in memory (the off-screen frame of headless
// runs, saved frames and software-drawn windows' surfaces), in place of SDL's software renderer,
// whose blended, coloured or scaled draws cost 5 to 30 nanoseconds a pixel.
//
// The picture is the one SDL's software renderer draws, to the eye:
// - colours multiply the texture, and the result is blended over what is there with straight
//   alpha in the same integer arithmetic as SDL's blend (a draw of alpha 0 changes nothing);
// - a pixel is covered when its centre lies inside a triangle; on an edge two triangles share,
//   by exactly one of them, so a quad cut in two shows no seam and no doubled line;
// - two triangles that make an upright rectangle of one colour with upright texture coordinates
//   are a copy of the texture over the pixels the rectangle covers: straight from the texture's
//   pixels when it is drawn at its own size, otherwise from the texture's art made at the drawn
//   size (bilinear, or the nearest texel for point-filtered textures), kept while it is drawn
//   at that size, so that an unchanging picture is resampled once;
// - other triangles take the nearest texel, as SDL's triangles do.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// RGBA32 pixels (bytes r, g, b, a), rows from the top, `pitch` bytes apart.
struct PixelTarget {
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// The pixels x0 <= x < x1, y0 <= y < y1 (rows from the top).
struct PixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

namespace SoftwareRaster {

// Which 16 x 16 tiles of a frame the draws since the last Reset touched.
class TouchedTiles {
public:
    static constexpr int SHIFT = 4;
    // None touched, for a frame of `width` x `height` pixels.
    void Reset(int width, int height);
    // The pixels `b` (cut to the frame) touched.
    void Mark(PixelBounds b);
    void MarkAll() { Mark({0, 0, width_, height_}); }
    int width() const { return width_; }
    int height() const { return height_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool touched(int column, int row) const { return marks_[static_cast<size_t>(row) * columns_ + column] != 0; }

private:
    std::vector<uint8_t> marks_;
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
};

// Draws triangles into `target`, cut to `clip`: positions in target pixels (y down), colours as
// RGBA bytes, texture coordinates (v down). `indices` in threes (null: vertices in threes); a
// triangle naming a vertex out of range is skipped. A null texture draws white.
// The pixels drawn are marked in `touched` when it is given.
void DrawGeometry(const PixelTarget& target, PixelBounds clip, Texture* texture, const float* xy, const uint8_t* rgba,
                  const float* uv, int vertexCount, const int* indices, int indexCount,
                  TouchedTiles* touched = nullptr);

// The art kept at drawn sizes: how many pictures and bytes, and dropping all of it.
size_t KeptArtCount();
size_t KeptArtBytes();
void ForgetKeptArt();

}  // namespace SoftwareRaster
}  // namespace engine
