#pragma once
// The reference a drawn frame is measured against: one full-screen texture copy into a
// software renderer of the same size (a plain copy of rows, no blending).
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/Percentiles.h"

namespace bench {

// The median time of `copies` full-screen copies into a software renderer of `width` x
// `height`, microseconds; 0 when SDL cannot make them.
inline double FullScreenCopyMicros(int width, int height, int copies) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Texture* texture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height)
                 : nullptr;
    std::vector<double> micros;
    if (texture) {
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0xff203040u);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        for (int i = 0; i < copies; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderFlush(renderer);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    return Percentiles(std::move(micros)).At(50);
}

}  // namespace bench
