// The dialogs' generated art: its pixels are made when first read, and they are the shapes.
#include <gtest/gtest.h>

#include "base/dialogs/DialogArt.h"
#include "engine/render/Texture.h"

namespace {

TEST(DialogArtTest, PixelsAreMadeOnFirstReadAndDrawTheShapes) {
    struct Case {
        const char* what;
        engine::SpritePtr sprite;
        int size;
        // (x, y, alpha) probes
        int probes[4][3];
    };
    const int disc = DialogArt::DISC_SIZE, panel = DialogArt::PANEL_SIZE;
    const Case cases[] = {
        {"disc",
         DialogArt::Disc(),
         disc,
         {{disc / 2, disc / 2, 255}, {0, 0, 0}, {disc - 1, disc - 1, 0}, {disc / 2, 3, 255}}},
        {"panel",
         DialogArt::RoundedPanel(),
         panel,
         {{panel / 2, panel / 2, 255}, {0, 0, 0}, {panel / 2, 0, 255}, {0, panel / 2, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.sprite, nullptr);
        const engine::TexturePtr& texture = c.sprite->texture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.size);
        EXPECT_EQ(texture->height(), c.size);
        // Only the first test to read them makes them; either way they read the same.
        for (const auto& p : c.probes) {
            const engine::Color32 pixel = texture->GetPixel(p[0], p[1]);
            EXPECT_EQ(pixel.a, p[2]) << p[0] << "," << p[1];
            EXPECT_EQ(pixel.r, 255);
        }
        EXPECT_TRUE(texture->decoded());
        // The edge is smooth: some pixels are partly covered.
        bool partial = false;
        for (int y = 0; y < c.size && !partial; ++y)
            for (int x = 0; x < c.size && !partial; ++x) {
                const int a = texture->GetPixel(x, y).a;
                partial = a > 0 && a < 255;
            }
        EXPECT_TRUE(partial);
    }
}

}  // namespace
