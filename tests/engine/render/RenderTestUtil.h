#pragma once
// Helpers for the drawing tests: a scene with a camera, and reading pixels of a drawn frame.
#include <SDL.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace tolva_test {

// Pixel (x, y) of an RGBA32 surface, y counted from the top row.
inline engine::Color32 PixelAt(SDL_Surface* s, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Pixel at screen point (x, y) with y up from the bottom, as the engine counts.
inline engine::Color32 ScreenPixel(SDL_Surface* s, int x, int yUp) {
    return PixelAt(s, x, s->h - 1 - yUp);
}

inline bool Near(engine::Color32 a, engine::Color32 b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline engine::Camera* MakeOrthoCamera(float size = 5.0f, engine::Color background = engine::Color::black()) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = size;
    cam->backgroundColor = background;
    return cam;
}

inline engine::SpritePtr SolidSprite(engine::Color32 c, int px = 10, float ppu = 10.0f) {
    return engine::Sprite::Create(engine::Texture::Create(px, px, c), {}, {0.5f, 0.5f}, ppu);
}

inline engine::SpriteRenderer* MakeSprite(const std::string& name, engine::SpritePtr sprite, engine::Vector3 pos) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    return r;
}

}  // namespace tolva_test
