#pragma once
// The one log facade of the game. Lines carry rich-text colour tags and, in most forms, the
// game time of the current frame. A failure report is an Error line written at information
// level; only the two exception forms write at error level.
//
// The category channels (Network, Sound, ...) take any number of pieces and join them only
// when their build switch is on. With the switch off the call compiles to nothing and the
// pieces are never formatted, so callers may pass numbers and texts freely:
//     MyDebug::Network("download ", url, " took ", seconds);
#include <charconv>
#include <concepts>
#include <exception>
#include <stack>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/core/DebugFlag.h"
#include "engine/core/EnumTable.h"

namespace detail {

// The text of one log piece: texts as they are, numbers in their shortest decimal form.
template <typename T>
void AppendLogText(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buffer[64];
        auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
        if (ec == std::errc()) out.append(buffer, ptr);
    } else if constexpr (engine::NamedEnum<T>) {
        out += engine::EnumName(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(value);
    } else {
        static_assert(sizeof(T) == 0, "no log text for this type");
    }
}

template <typename... Args>
std::string JoinLogText(const Args&... args) {
    std::string out;
    (AppendLogText(out, args), ...);
    return out;
}

}  // namespace detail

class MyDebug {
public:
    enum class LogColor {
        blue = 0,
        green = 1,
        red = 2,
        orange = 3,
        purple = 4,
        yellow = 5,
        black = 6,
        cyan = 7,
        magenta = 8,
        grey = 9,
        lightblue = 10,
        lime = 11,
        maroon = 12,
        navy = 13,
        teal = 14,
        silver = 15,
        white = 16,
        brown = 17,
        olive = 18,
    };

    // The text as it is, at information, warning and error level: the plain lines of game
    // code (game code writes through this class, never through engine::Log directly).
    static void LogInfo(std::string_view text);
    static void LogError(std::string_view text);
    // "<time> text"
    static void Log(std::string_view text);
    // The colour form with the time in front.
    static void Log(LogColor color, std::string_view text);
    static void LogWithoutTime(LogColor color, std::string_view text);
    static void LogHighlight(std::string_view text);
    static void LogSuperHighlight(std::string_view text);
    static void RedLog(std::string_view text);
    static void Error(std::string_view text);
    static void Error2(std::string_view text);
    static void RedLog2(std::string_view text);
    static void LogWarning(std::string_view text);
    // C++ exceptions carry no stack trace; a caller that has one passes it along.
    static void Exception(const std::exception& e, std::string_view stackTrace = {});
    static void Exception2(const std::exception& e, std::string_view stackTrace = {});
    // Written only while DebugFlag::DEBUG_ADS is on.
    static void LogAds(std::string_view text);

    // Category channels: nothing at all unless their build switch is on.
    template <typename... Args>
    static void Network(const Args&... args) {
        Channel<DebugFlag::NETWORK>(args...);
    }
    template <typename... Args>
    static void Network2(const Args&... args) {
        Channel<DebugFlag::NETWORK>(args...);
    }
    template <typename... Args>
    static void NetworkError(const Args&... args) {
        Channel<DebugFlag::NETWORK>(args...);
    }
    template <typename... Args>
    static void Sound(const Args&... args) {
        Channel<DebugFlag::DEBUG_SOUND>(args...);
    }
    template <typename... Args>
    static void Sound2(const Args&... args) {
        Channel<DebugFlag::DEBUG_SOUND>(args...);
    }
    template <typename... Args>
    static void ActionPhase(const Args&... args) {
        Channel<DebugFlag::ACTION_PHASE>(args...);
    }
    template <typename... Args>
    static void Tracking(const Args&... args) {
        Channel<DebugFlag::DEBUG_EVENT_TRACKING>(args...);
    }
    template <typename... Args>
    static void Native(const Args&... args) {
        Channel<DebugFlag::NATIVE>(args...);
    }
    template <typename... Args>
    static void AssetBundle(const Args&... args) {
        Channel<DebugFlag::ASSET_BUNDLE>(args...);
    }
    template <typename... Args>
    static void Notify(const Args&... args) {
        Channel<DebugFlag::DEBUG_NOTIFY>(args...);
    }
    template <typename... Args>
    static void RemoteConfig(const Args&... args) {
        Channel<DebugFlag::DEBUG_REMOTE_CFG>(args...);
    }
    template <typename... Args>
    static void DebugInput(const Args&... args) {
        Channel<DebugFlag::DEV_KEY_LISTENER>(args...);
    }

    // "[ 1, 2, 3 ]"; an empty list gives "[  ]".
    template <typename List>
    static std::string Print(const List& list) {
        std::string out = "[ ";
        bool first = true;
        for (const auto& item : list) {
            if (!first) out += ", ";
            first = false;
            detail::AppendLogText(out, item);
        }
        out += " ]";
        return out;
    }

    // Top first, every item followed by ", ": a stack of 3 on 2 gives "[ 3, 2,  ]".
    template <typename T, typename Container>
    static std::string PrintStack(std::stack<T, Container> stack) {
        std::string out = "[ ";
        while (!stack.empty()) {
            detail::AppendLogText(out, stack.top());
            out += ", ";
            stack.pop();
        }
        out += " ]";
        return out;
    }

    // The game time as the log lines print it.
    static std::string TimeText();
    // The head of a text before its first ":" in bold and colour, the rest after a blank.
    static std::string ColorForm(LogColor color, std::string_view text);

private:
    template <bool Enabled, typename... Args>
    static void Channel(const Args&... args) {
        if constexpr (Enabled) Log(detail::JoinLogText(args...));
    }
};

template <>
struct engine::EnumTable<MyDebug::LogColor> {
    using C = MyDebug::LogColor;
    static constexpr engine::EnumEntry<C> entries[] = {
        TOLVA_ENUM_ENTRY(C, blue),   TOLVA_ENUM_ENTRY(C, green),     TOLVA_ENUM_ENTRY(C, red),
        TOLVA_ENUM_ENTRY(C, orange), TOLVA_ENUM_ENTRY(C, purple),    TOLVA_ENUM_ENTRY(C, yellow),
        TOLVA_ENUM_ENTRY(C, black),  TOLVA_ENUM_ENTRY(C, cyan),      TOLVA_ENUM_ENTRY(C, magenta),
        TOLVA_ENUM_ENTRY(C, grey),   TOLVA_ENUM_ENTRY(C, lightblue), TOLVA_ENUM_ENTRY(C, lime),
        TOLVA_ENUM_ENTRY(C, maroon), TOLVA_ENUM_ENTRY(C, navy),      TOLVA_ENUM_ENTRY(C, teal),
        TOLVA_ENUM_ENTRY(C, silver), TOLVA_ENUM_ENTRY(C, white),     TOLVA_ENUM_ENTRY(C, brown),
        TOLVA_ENUM_ENTRY(C, olive),
    };
};
