#pragma once
// The engine log: three levels and any number of sinks. The default sink writes to
// standard error; tests add a capturing sink (LogCapture) to read what was logged.
//
// Lines may carry the rich-text tags the interface draws (<color=#RRGGBB> or a colour name,
// <b>, <i>, <size=N> and their ends). The standard-error sink renders them as terminal
// colours and weights when standard error is a terminal (and NO_COLOR is not set), and
// strips them otherwise; the other sinks get the line as it was logged.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Returns an id for RemoveSink. Sinks may be called from any thread.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The standard-error sink; on by default, off when TOLVA_QUIET_LOG is set.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // A line as the standard-error sink writes it: tags as terminal escapes, or stripped.
    static std::string ConsoleText(std::string_view text, bool terminalColours);
};

// Collects every line logged while it lives.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int sinkId_ = 0;
};

}  // namespace engine
