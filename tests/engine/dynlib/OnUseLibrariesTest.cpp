// The on-use libraries: nothing is mapped until a function is called, and a first call reaches
// the function with every kind of argument intact (integers and pointers in registers, floats,
// arguments on the stack, variadic ones).
#include <SDL.h>
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/dynlib/OnUseLibraries.h"

namespace {

bool IsLoaded(const std::string& prefix) {
    const auto loaded = engine::OnUseLibraries::Loaded();
    return std::any_of(loaded.begin(), loaded.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "failed: %s\n", what);
    std::_Exit(1);
}
void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// Runs in a process of its own (the death-test child is a fresh run of this binary), so every
// call below is the first call of its function.
void FirstCallsInAFreshProcess() {
    Check(engine::OnUseLibraries::Loaded().empty(), "a library was in before any call");

    SDL_version version{};
    SDL_GetVersion(&version);
    Check(version.major == SDL_MAJOR_VERSION, "SDL_GetVersion");
    Check(IsLoaded("libSDL2-"), "SDL2 not in after its first call");
    Check(!IsLoaded("libcurl") && !IsLoaded("libSDL2_image") && !IsLoaded("libSDL2_ttf"), "a library not called is in");

    // Variadic, with a double among the arguments (%al counts the vector registers).
    SDL_SetError("%s=%d %.2f", "x", 5, 1.25);
    Check(std::strcmp(SDL_GetError(), "x=5 1.25") == 0, "SDL_SetError's variadic arguments");

    // Nine arguments: the last three are on the stack.
    uint32_t pixels[4 * 2] = {};
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceFrom(pixels, 4, 2, 32, 16, 0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u);
    Check(surface && surface->w == 4 && surface->h == 2 && surface->pitch == 16, "SDL_CreateRGBSurfaceFrom size");
    Check(surface->format->Rmask == 0x000000FFu && surface->format->Amask == 0xFF000000u,
          "SDL_CreateRGBSurfaceFrom masks (stack arguments)");

    // Float arguments in vector registers.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Check(renderer != nullptr, "SDL_CreateSoftwareRenderer");
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    Check(SDL_RenderDrawPointF(renderer, 2.0f, 1.0f) == 0, "SDL_RenderDrawPointF");
    SDL_RenderPresent(renderer);
    Check(pixels[1 * 4 + 2] == 0xFF0000FFu, "the point drawn at the float position");
    Check(pixels[0] == 0xFF000000u && pixels[1 * 4 + 1] == 0xFF000000u, "a pixel beside the point");
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);

    const char* curlVersion = curl_version();
    Check(curlVersion && std::strncmp(curlVersion, "libcurl/", 8) == 0, "curl_version");
    CURL* easy = curl_easy_init();
    Check(easy != nullptr, "curl_easy_init");
    Check(curl_easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1:1/") == CURLE_OK, "curl_easy_setopt, a pointer");
    Check(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 5L) == CURLE_OK, "curl_easy_setopt, a long");
    Check(curl_easy_setopt(easy, static_cast<CURLoption>(999999), 1L) != CURLE_OK, "an unknown option refused");
    curl_easy_cleanup(easy);
    Check(IsLoaded("libcurl"), "libcurl not in after its first call");
    Check(!IsLoaded("libSDL2_image") && !IsLoaded("libSDL2_ttf"), "a library not called is in");

    std::fprintf(stderr, "on-use calls done\n");
    std::exit(0);
}

TEST(OnUseLibrariesTest, NothingIsMappedBeforeItsFirstCallAndFirstCallsKeepTheirArguments) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FirstCallsInAFreshProcess(), testing::ExitedWithCode(0), "on-use calls done");
}

TEST(OnUseLibrariesTest, FindAnswersAFunctionOrWhyNot) {
    struct Case {
        const char* soname;
        const char* function;
        const char* error;  // null: found
    };
    const Case cases[] = {
        {"libSDL2-2.0.so.0", "SDL_GetTicks", nullptr},
        {"libSDL2-2.0.so.0", "SDL_NoSuchFunction", "has no function SDL_NoSuchFunction"},
        {"libnothing.so.7", "SDL_GetTicks", "is not loaded on use"},
    };
    for (const Case& c : cases) {
        std::string error;
        void* fn = engine::OnUseLibraries::Find(c.soname, c.function, error);
        if (c.error) {
            EXPECT_EQ(fn, nullptr) << c.function;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_NE(fn, nullptr) << error;
        }
    }
}

}  // namespace
