/*
 * Sends each log line to standard error and to the registered sinks. Write copies the sinks under
 * the lock, prints the line with its rich-text tags turned into terminal escapes or dropped, then
 * hands the unchanged text to the copied sinks. The sink table, the id counter and the console
 * switch form one process-wide state. LogCapture is built on the same sinks: it registers on
 * construction, gathers lines under its own mutex and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Ordered by id, and ids only grow, so sinks are called in the order they were added.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    // Atomic because Write reads it outside the mutex. The variable's presence alone turns the
    // console off at the start, whatever its value.
    std::atomic<bool> console{std::getenv("TOLVA_QUIET_LOG") == nullptr};
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: logging may happen at exit
    return *state;
}

// Standard error is a terminal that takes colours.
bool ConsoleColours() {
    static const bool colours = isatty(fileno(stderr)) == 1 && std::getenv("NO_COLOR") == nullptr;
    return colours;
}

struct NamedColour {
    std::string_view name;
    unsigned char r, g, b;
};

// The colour names the game's log lines use.
constexpr std::array<NamedColour, 19> NAMED_COLOURS{{
    {"blue", 0, 0, 255},      {"green", 0, 128, 0},    {"red", 255, 0, 0},           {"orange", 255, 165, 0},
    {"purple", 128, 0, 128},  {"yellow", 255, 255, 0}, {"black", 0, 0, 0},           {"cyan", 0, 255, 255},
    {"magenta", 255, 0, 255}, {"grey", 128, 128, 128}, {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},
    {"maroon", 128, 0, 0},    {"navy", 0, 0, 128},     {"teal", 0, 128, 128},        {"silver", 192, 192, 192},
    {"white", 255, 255, 255}, {"brown", 165, 42, 42},  {"olive", 128, 128, 0},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The terminal escape of a colour value ("#RRGGBB", "#RRGGBBAA" or a name); empty when it is
// none of them.
std::string ColourEscape(std::string_view value) {
    unsigned char rgb[3] = {0, 0, 0};
    if (!value.empty() && value[0] == '#') {
        if (value.size() != 7 && value.size() != 9) return {};
        // "#FF8000" gives 255, 128, 0. In the nine-character form the last two digits are neither
        // used nor checked.
        for (int i = 0; i < 3; ++i) {
            const int hi = HexDigit(value[1 + 2 * i]), lo = HexDigit(value[2 + 2 * i]);
            if (hi < 0 || lo < 0) return {};
            rgb[i] = static_cast<unsigned char>(hi * 16 + lo);
        }
    } else {
        bool found = false;
        // Names match exactly, lower case only.
        for (const NamedColour& c : NAMED_COLOURS)
            if (c.name == value) rgb[0] = c.r, rgb[1] = c.g, rgb[2] = c.b, found = true;
        if (!found) return {};
    }
    return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]) + "m";
}

// Whether the text between two brackets is a rich-text tag, and its terminal escape (empty
// for a tag a terminal does not show, such as a size). A time stamp such as "<1.5>" is no tag.
bool TagEscape(std::string_view tag, std::string& escape) {
    struct Fixed {
        std::string_view tag;
        std::string_view escape;
    };
    // Each closing tag ends just its own style, so bold survives a "/color"; 39 selects the
    // terminal's default colour.
    static constexpr Fixed FIXED[] = {{"b", "\x1b[1m"},   {"/b", "\x1b[22m"},     {"i", "\x1b[3m"},
                                      {"/i", "\x1b[23m"}, {"/color", "\x1b[39m"}, {"/size", ""}};
    for (const Fixed& f : FIXED)
        if (tag == f.tag) {
            escape = f.escape;
            return true;
        }
    if (tag.substr(0, 5) == "size=") {
        escape.clear();
        return true;
    }
    if (tag.substr(0, 6) == "color=") {
        // An unknown colour makes this no tag at all, so ConsoleText prints it as written.
        escape = ColourEscape(tag.substr(6));
        return !escape.empty();
    }
    return false;
}

}  // namespace

std::string Log::ConsoleText(std::string_view text, bool terminalColours) {
    std::string out;
    out.reserve(text.size());
    std::string escape;
    bool styled = false;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '<') {
            const size_t close = text.find('>', at + 1);
            // When this fails only the '<' is copied and the scan resumes one character on. In "a
            // < <b>x" the first '<' pairs with the '>' of "<b>" and is refused, yet "<b>" is still
            // found afterwards.
            if (close != std::string_view::npos && TagEscape(text.substr(at + 1, close - at - 1), escape)) {
                if (terminalColours && !escape.empty()) {
                    out += escape;
                    styled = true;
                }
                at = close + 1;
                continue;
            }
        }
        out += text[at++];
    }
    // Closes styles the text left open, which would otherwise colour the lines after it.
    if (styled) out += "\x1b[0m";
    return out;
}

// The views are of string literals, so their data() ends in a NUL, which Write's "%s" relies on.
std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Sinks run from this copy with the mutex released: std::mutex is not recursive, so a sink
    // that logged or changed the sinks would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    if (s.console.load(std::memory_order_relaxed)) {
        const std::string line = ConsoleText(text, ConsoleColours());
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), line.c_str());
    }
    for (auto& sink : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused after a removal.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // An id that is not registered is ignored.
    s.sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
bool Log::ConsoleEnabled() {
    return State().console;
}

LogCapture::LogCapture() {
    // The sink keeps this object's address, so the object must stay in place while registered. The
    // text is copied because the view need not outlive the call.
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

// Searches the text as logged, tags included: "Gold 5" is not found in "<b>Gold</b> 5".
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

// The level and the fragment must match on the same line.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

// The sink stays registered, so later lines are still gathered.
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
