#pragma once
// A handler that writes down every event of a JSON reading, one line each, and how the reading
// ended: the engine's event reader and nlohmann's SAX parsing must write the same log for any
// text. It can stop the reading at a chosen event, as a handler that has seen enough does.
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/JsonEvents.h"

namespace testkit {

class JsonEventLog {
public:
    // Stops the reading at the event of that number (from 0); never when negative.
    explicit JsonEventLog(int stopAt = -1) : stopAt_(stopAt) {}

    bool null() { return Add("null"); }
    bool boolean(bool b) { return Add(b ? "true" : "false"); }
    bool number_integer(int64_t v) { return Add("signed " + std::to_string(v)); }
    bool number_unsigned(uint64_t v) { return Add("unsigned " + std::to_string(v)); }
    bool number_float(double v, const std::string& /*text*/) {
        char bits[48];
        std::snprintf(bits, sizeof(bits), "%a", v);  // exact, and -0 apart from 0
        return Add(std::string("float ") + bits);
    }
    // The text is taken, as a handler may: the reader must not count on it afterwards.
    bool string(std::string& s) { return Add("string " + Text(std::move(s))); }
    bool key(std::string& s) { return Add("key " + Text(std::move(s))); }
    bool start_object(std::size_t size) { return Add("{ " + std::to_string(size)); }
    bool end_object() { return Add("}"); }
    bool start_array(std::size_t size) { return Add("[ " + std::to_string(size)); }
    bool end_array() { return Add("]"); }
    // nlohmann's only: a JSON text holds no binary value; its parse errors end the log.
    bool binary(nlohmann::json::binary_t& /*value*/) { return Add("binary"); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        refused_ = true;
        return false;
    }

    // The log of a reading that answered `read`.
    std::string Ended(bool read) const {
        return log_ + (read ? "read" : stopped_ ? "stopped" : "refused") + (refused_ && stopped_ ? " twice" : "");
    }
    int events() const { return count_; }

private:
    static std::string Text(std::string s) { return std::to_string(s.size()) + ":" + s; }
    bool Add(const std::string& line) {
        log_ += line;
        log_ += '\n';
        if (count_++ != stopAt_) return true;
        stopped_ = true;
        return false;
    }

    int stopAt_;
    int count_ = 0;
    bool stopped_ = false;
    bool refused_ = false;
    std::string log_;
};

// The logs of both readers of `text`, stopping at the event `stopAt` (never when negative).
struct JsonEventLogs {
    std::string engine, nlohmann;
    int events = 0;  // the engine reader's
};
inline JsonEventLogs ReadBothWays(const std::string& text, int stopAt = -1) {
    JsonEventLogs logs;
    JsonEventLog ours(stopAt), theirs(stopAt);
    const bool read = engine::ReadJsonEvents(text, ours);
    logs.engine = ours.Ended(read);
    logs.events = ours.events();
    logs.nlohmann = theirs.Ended(nlohmann::json::sax_parse(text, &theirs));
    return logs;
}

}  // namespace testkit
