/*
 * Checks that one resource path loads as a texture, a sprite or an atlas according to the kind
 * asked for, and that unusable atlas files give an empty result. The fixture writes a tiny picture
 * and two atlas files into a temporary folder, registers the loaders and points Resources at the
 * folder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// A 4x2 PNG: left half red, right half blue.
void WritePng(const std::filesystem::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint32_t*>(s->pixels);
    // The pitch is a row's length in bytes and may include padding, so it is divided by 4 to step
    // in whole 32-bit pixels.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            px[y * (s->pitch / 4) + x] =
                x < 2 ? SDL_MapRGBA(s->format, 255, 0, 0, 255) : SDL_MapRGBA(s->format, 0, 0, 255, 255);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

class RenderAssetLoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        dir = std::filesystem::temp_directory_path() / ("tolva-loaders-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Atlases");
        WritePng(dir / "Atlases" / "pair.png");
        // The two named sprites split the picture down the middle, blue starting at x = 2. The
        // temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(dir / "Atlases" / "pair.atlas.json")
            << R"({"texture": "pair.png", "sprites": [{"name": "red", "x": 0, "y": 0, "w": 2, "h": 2},
                 {"name": "blue", "x": 2, "y": 0, "w": 2, "h": 2}, {"bad": 1}]})";
        std::ofstream(dir / "Atlases" / "broken.atlas.json") << "{ not json";
        RegisterRenderAssetLoaders();
        Resources::SetFolders({dir});
    }
    void TearDown() override {
        // The folder list is emptied before the folder is deleted, so Resources is not left
        // pointing at a place that is gone.
        Resources::SetFolders({});
        std::filesystem::remove_all(dir);
        Engine::Get().Reset();
    }
    std::filesystem::path dir;
};

}  // namespace

TEST_F(RenderAssetLoadersTest, TexturesSpritesAndAtlasesLoadByPath) {
    auto texture = Resources::Load("Atlases/pair", "texture").As<Texture>();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    auto sprite = Resources::Load("Atlases/pair", "sprite").As<Sprite>();
    ASSERT_NE(sprite, nullptr);
    // Loaded straight from the picture, the sprite spans its full width of 4, while each atlas
    // sprite covers only 2.
    EXPECT_FLOAT_EQ(sprite->rect().width, 4);
    auto atlas = Resources::Load("Atlases/pair", "atlas").As<SpriteAtlas>();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->spriteCount(), 2);  // the entry without a name is skipped
    ASSERT_NE(atlas->GetSprite("blue"), nullptr);
    EXPECT_FLOAT_EQ(atlas->GetSprite("blue")->rect().x, 2);
}

// Broken JSON and a file that does not exist end the same way, with an empty result the caller can
// test.
TEST_F(RenderAssetLoadersTest, BadAtlasFilesGiveNothing) {
    EXPECT_FALSE(Resources::Load("Atlases/broken", "atlas"));
    EXPECT_FALSE(Resources::Load("Atlases/missing", "atlas"));
}
