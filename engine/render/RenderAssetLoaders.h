#pragma once
// Registers the image kinds with the asset store: "texture" and "sprite" (PNG, JPEG, BMP)
// and "atlas" (a JSON file naming an image and its sprite regions:
//   {"texture": "covers.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 64, "h": 64}]}
// with the image path relative to the atlas file). Safe to call more than once.
namespace engine {
void RegisterRenderAssetLoaders();
}
