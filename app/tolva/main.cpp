// tolva: the game. In a window when a display is there, or headless:
//   tolva --headless [--frames N] [--dt SECONDS]
//   tolva --headless --autoplay [--song ID] [--rate R] [--first-generation-switch-views]
//   tolva                      (in a window: the game from its splash)
//   tolva --song ID            (in a window: play that song by touch, mouse or keyboard)
//   tolva --headless --tour DIR (the whole game toured with a backend of its own; frames in DIR)
//   --size WxH                 the window's size, or the headless screen's (the tour's frames)
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/tolva/RunRoots.h"
#include "base/core/NumberParse.h"
#include "engine/app/Application.h"
#include "engine/core/BuildFolders.h"
#include "engine/core/Screen.h"
#include "services/tour/AppTour.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: tolva [--headless] [--frames N] [--dt SECONDS] [--autoplay] [--song ID] [--rate R]\n"
                 "             [--size WxH] [--tour DIR] [--server HOST:PORT]\n"
                 "  --headless     run without a window on the virtual clock\n"
                 "  --frames N     headless: frames to run, 1 to 100000000 (default 600)\n"
                 "  --dt SECONDS   headless: length of one frame, 0.0001 to 1 (default 1/60)\n"
                 "  --autoplay     headless: play a song with auto play and print its result as JSON\n"
                 "  --song ID      the embedded song to play, a whole number from 1 (default: the first that\n"
                 "                 is not a tutorial)\n"
                 "  --rate R       autoplay: run the clock R times faster than real time, 0.01 to 100000\n"
                 "                 (default: as fast as it can)\n"
                 "  --tour DIR     headless: tour the whole game (splash, home, search, preview, a song\n"
                 "                 with auto play, home) against a tolva-server that it starts beside it\n"
                 "                 on a free loopback port; a frame of each screen goes to DIR and one JSON line\n"
                 "                 of what it saw to standard output\n"
                 "  --size WxH     the window's size in pixels (default 450x800), or headless the screen's\n"
                 "                 (the tour's frames; default 720x1280); each side from 120 to 4096\n"
                 "  --server HOST:PORT\n"
                 "                 the backend to use (a running tolva-server) in place of the settings'\n"
                 "                 local one; with --tour, in place of the one the tour starts\n"
                 "  --first-generation-switch-views\n"
                 "                 development: draw lane-switch notes with the first generation of views\n");
}

// The allowed values of each option that takes one.
constexpr int32_t MAX_FRAMES = 100000000;  // about 19 days of frames at 60 per second
constexpr float MIN_DT = 0.0001f;
constexpr float MAX_DT = 1.0f;
constexpr float MIN_RATE = 0.01f;
constexpr float MAX_RATE = 100000.0f;
constexpr int32_t MIN_SIDE = 120;
constexpr int32_t MAX_SIDE = 4096;

// One line naming the argument and what it takes, and exit status 1.
[[noreturn]] void BadArgument(const std::string& option, const char* text, const std::string& allowed) {
    if (text)
        std::fprintf(stderr, "tolva: %s takes %s, not '%s'\n", option.c_str(), allowed.c_str(), text);
    else
        std::fprintf(stderr, "tolva: %s needs a value: %s\n", option.c_str(), allowed.c_str());
    std::exit(1);
}

const char* ValueOf(int argc, char** argv, int& i, const std::string& option, const std::string& allowed) {
    if (i + 1 >= argc) BadArgument(option, nullptr, allowed);
    return argv[++i];
}

// A whole number in [lo, hi], in decimal digits (no fraction, exponent or hex).
int32_t WholeIn(int argc, char** argv, int& i, const std::string& option, int32_t lo, int32_t hi) {
    const std::string allowed = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    const char* text = ValueOf(argc, argv, i, option, allowed);
    int32_t v = 0;
    if (!TryParseInt32(text, v) || v < lo || v > hi) BadArgument(option, text, allowed);
    return v;
}

// A screen size "WxH", each side a whole number in [MIN_SIDE, MAX_SIDE].
void SizeIn(int argc, char** argv, int& i, const std::string& option, int& width, int& height) {
    const std::string allowed =
        "WIDTHxHEIGHT in pixels, each from " + std::to_string(MIN_SIDE) + " to " + std::to_string(MAX_SIDE);
    const std::string text = ValueOf(argc, argv, i, option, allowed);
    const size_t x = text.find('x');
    int32_t w = 0, h = 0;
    if (x == std::string::npos || !TryParseInt32(text.substr(0, x), w) || !TryParseInt32(text.substr(x + 1), h) ||
        w < MIN_SIDE || w > MAX_SIDE || h < MIN_SIDE || h > MAX_SIDE)
        BadArgument(option, text.c_str(), allowed);
    width = w;
    height = h;
}

// A decimal number in [lo, hi] (no "inf", "nan" or hex).
float NumberIn(int argc, char** argv, int& i, const std::string& option, float lo, float hi) {
    char range[96];
    std::snprintf(range, sizeof(range), "a number from %g to %g", static_cast<double>(lo), static_cast<double>(hi));
    const char* text = ValueOf(argc, argv, i, option, range);
    float v = 0.0f;
    if (!TryParseFloatInvariant(text, v) || !(v >= lo && v <= hi)) BadArgument(option, text, range);
    return v;
}

std::string EnvOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// HOST:PORT as --server takes it: a host name or IPv4 address of letters, digits, '.' and '-',
// or an IPv6 address in brackets, then one ':' and a port from 1 to 65535 in decimal digits.
// The host goes into the backend's addresses as it is, so nothing else is allowed in it.
bool ParseServer(const std::string& text, std::string& host, int& port) {
    std::string h;
    size_t colon = 0;
    if (!text.empty() && text[0] == '[') {
        const size_t close = text.find(']');
        if (close == std::string::npos || close < 3 || close + 1 >= text.size() || text[close + 1] != ':') return false;
        for (size_t k = 1; k < close; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(text[k])) && text[k] != ':' && text[k] != '.') return false;
        h = text.substr(0, close + 1);
        colon = close + 1;
    } else {
        colon = text.find(':');
        if (colon == std::string::npos || colon == 0 || text.find(':', colon + 1) != std::string::npos) return false;
        h = text.substr(0, colon);
        for (char c : h)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    const std::string digits = text.substr(colon + 1);
    if (digits.empty() || digits.size() > 5) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    const int p = std::stoi(digits);
    if (p < 1 || p > 65535) return false;
    host = h;
    port = p;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options;
    options.frames = 600;
    bool autoplay = false;
    std::string tourDir;
    std::string serverHost;
    int serverPort = 0;
    AutoplayOptions play;
    int sizeW = 0, sizeH = 0;  // --size, 0 until given
    // The build tree's folders when run from it (engine/core/BuildFolders.h); the two variables
    // override them.
    play.resourcesDir = EnvOr("TOLVA_RESOURCES", engine::BuildFolders::Or("resources", "resources").c_str());
    play.generatedDir = EnvOr("TOLVA_GENERATED_RESOURCES",
                              engine::BuildFolders::Or("generated-resources", "generated-resources").c_str());
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            options.frames = WholeIn(argc, argv, i, arg, 1, MAX_FRAMES);
        } else if (arg == "--dt") {
            options.frameSeconds = NumberIn(argc, argv, i, arg, MIN_DT, MAX_DT);
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--song") {
            play.songId = WholeIn(argc, argv, i, arg, 1, std::numeric_limits<int32_t>::max());
        } else if (arg == "--rate") {
            play.rate = NumberIn(argc, argv, i, arg, MIN_RATE, MAX_RATE);
        } else if (arg == "--tour") {
            tourDir = ValueOf(argc, argv, i, arg, "a folder for the frames");
            if (tourDir.empty()) BadArgument(arg, "", "a folder for the frames");
        } else if (arg == "--server") {
            const std::string allowed = "HOST:PORT (a name, an IPv4 address or [IPv6]), a port from 1 to 65535";
            const std::string text = ValueOf(argc, argv, i, arg, allowed);
            if (!ParseServer(text, serverHost, serverPort)) BadArgument(arg, text.c_str(), allowed);
        } else if (arg == "--size") {
            SizeIn(argc, argv, i, arg, sizeW, sizeH);
        } else if (arg == "--first-generation-switch-views") {
            play.firstGenerationSwitchViews = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::fprintf(stderr, "tolva: unknown argument '%s' (tolva --help lists them)\n", arg.c_str());
            return 1;
        }
    }
    if (sizeW > 0) {
        options.windowWidth = sizeW;
        options.windowHeight = sizeH;
    }
    if (!tourDir.empty()) {
        if (autoplay) {
            std::fprintf(stderr, "tolva: --tour and --autoplay do not go together\n");
            return 1;
        }
        if (sizeW <= 0) {
            options.windowWidth = 720;
            options.windowHeight = 1280;
        }
        return RunRoots::Tour(tourDir, play, options, serverHost, serverPort);
    }
    // A backend given on the command line, with the settings' own token secret.
    if (serverPort > 0) AppTour::PointGameAt(play.resourcesDir, serverHost, serverPort, "");
    if (!options.headless && !engine::Application::DisplayAvailable()) {
        std::fprintf(stderr, "tolva: no display found, running headless\n");
        options.headless = true;
    }
    // Headless, the screen the interface lays out for.
    if ((options.headless || autoplay) && sizeW > 0) engine::Screen::SetSize(sizeW, sizeH);
    if (autoplay) {
        if (!options.headless) std::fprintf(stderr, "tolva: --autoplay runs headless\n");
        return RunRoots::Autoplay(options, play);
    }
    if (!options.headless)
        return play.songId <= 0 ? RunRoots::WindowGame(options, play) : RunRoots::WindowSong(options, play);
    return RunRoots::HeadlessGame(options, play);
}
