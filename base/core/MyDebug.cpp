/*
 * Builds finished log lines and hands them to engine::Log. The forms differ in colour tags, in
 * whether the frame's time stands in front, and in level. Where a LogColor is passed, a colon in
 * the text picks the layout: ColorForm colours the head alone, otherwise one tag wraps the whole
 * line. Join glues the parts together, with TimeText giving the time.
 */
#include "base/core/MyDebug.h"

#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
// Joins pieces with one allocation (and keeps g++ 12 from a false -Wrestrict warning on
// literal + string).
std::string Join(std::initializer_list<std::string_view> pieces) {
    // The pieces are views, often into temporaries such as TimeText()'s result. Those live until
    // the caller's full expression ends, so the copy made here is in time.
    size_t size = 0;
    for (auto p : pieces) size += p.size();
    std::string out;
    out.reserve(size);
    for (auto p : pieces) out.append(p);
    return out;
}
}  // namespace

std::string MyDebug::TimeText() {
    std::string out;
    // Goes through the number form of the category channels, so the count of decimals varies from
    // line to line.
    detail::AppendLogText(out, engine::Time::time());
    return out;
}

std::string MyDebug::ColorForm(LogColor color, std::string_view text) {
    // Expects a colon in the text; the callers here test for one first. Red with "Net:ok" gives
    // "<b><color=red>Net:</color></b> ok".
    const size_t colon = text.find(':');
    std::string out = "<b><color=";
    out += engine::EnumName(color);
    out += '>';
    out += text.substr(0, colon);
    out += ":</color></b> ";
    out += text.substr(colon + 1);
    return out;
}

void MyDebug::LogInfo(std::string_view text) {
    engine::Log::Info(text);
}

void MyDebug::LogError(std::string_view text) {
    engine::Log::Error(text);
}

void MyDebug::Log(std::string_view text) {
    engine::Log::Info(Join({"<", TimeText(), "> ", text}));
}

void MyDebug::Log(LogColor color, std::string_view text) {
    // The first colon counts, whatever it stands for: "Start 12:30" colours "Start 12" and leaves
    // "30" plain.
    if (text.find(':') != std::string_view::npos) {
        engine::Log::Info(Join({"<", TimeText(), ">", ColorForm(color, text)}));
    } else {
        engine::Log::Info(Join({"<color=", engine::EnumName(color), "><", TimeText(), ">", text, "</color>"}));
    }
}

void MyDebug::LogWithoutTime(LogColor color, std::string_view text) {
    if (text.find(':') != std::string_view::npos) {
        engine::Log::Info(ColorForm(color, text));
    } else {
        engine::Log::Info(Join({"<color=", engine::EnumName(color), ">", text, "</color>"}));
    }
}

void MyDebug::LogHighlight(std::string_view text) {
    engine::Log::Info(Join({"<color=yellow>", TimeText(), "-", text, "</color>"}));
}

void MyDebug::LogSuperHighlight(std::string_view text) {
    engine::Log::Info(Join({"<color=#FCBA03><", TimeText(), ">", text, "</color>"}));
}

void MyDebug::RedLog(std::string_view text) {
    engine::Log::Info(Join({"<color=#FF0000><", TimeText(), ">", text, "</color>"}));
}

void MyDebug::Error(std::string_view text) {
    RedLog(text);
}

void MyDebug::Error2(std::string_view text) {
    engine::Log::Info(Join({"<color=#FF0000>", text, "</color>"}));
}

void MyDebug::RedLog2(std::string_view text) {
    Error2(text);
}

void MyDebug::LogWarning(std::string_view text) {
    engine::Log::Warning(text);
}

void MyDebug::Exception(const std::exception& e, std::string_view stackTrace) {
    engine::Log::Error(Join({"<", TimeText(), "> ", e.what(), " ", stackTrace}));
}

void MyDebug::Exception2(const std::exception& e, std::string_view stackTrace) {
    engine::Log::Error(Join({"Got Exception2: ", e.what(), " ", stackTrace}));
}

void MyDebug::LogAds(std::string_view text) {
    // Tested at run time, unlike the category channels, so the caller has already built the text
    // even when nothing is written.
    if (!DebugFlag::DEBUG_ADS) return;
    if (text.find(':') != std::string_view::npos) {
        engine::Log::Info(Join({"<[ADS] ", ColorForm(LogColor::magenta, text)}));
    } else {
        engine::Log::Info(Join({"<color=magenta><", TimeText(), ">[ADS] ", text, "</color>"}));
    }
}
