// The game's JSON readers on any text, against nlohmann's parser that they stand in for: the
// engine's event reader gives the events of nlohmann's SAX parsing in the same order and ends as
// it does; the settings files' reader (SettingsJson, over the event reader) refuses or reads as
// nlohmann does, the same value kind for kind; the asset read from the Document is the one
// FromJson reads from nlohmann's value, log lines included.
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/settings/BuildSettingsAsset.h"
#include "base/settings/SettingsJson.h"
#include "tests/base/SameJson.h"
#include "tests/base/SettingsAssetText.h"
#include "tests/engine/core/JsonEventLog.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using nlohmann::json;

// A file of this process's own that each input is written to, for the asset's reading;
// removed when the process ends.
struct Scratch {
    std::string path = "/tmp/tolva-fuzz-settings-XXXXXX";
    Scratch() {
        const int fd = mkstemp(path.data());
        if (fd >= 0) close(fd);
    }
    ~Scratch() { unlink(path.c_str()); }
};

const std::string& ScratchFile() {
    static const Scratch scratch;
    return scratch.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const testkit::JsonEventLogs events = testkit::ReadBothWays(text);
    fuzz::Require(events.engine == events.nlohmann);
    const json expected = json::parse(text, nullptr, false);
    json got;
    const bool read = SettingsJson::Parse(text, got);
    fuzz::Require(read == !expected.is_discarded());
    SettingsJson::Document doc;
    fuzz::Require(doc.Read(text) == read);
    if (!read) return 0;
    fuzz::Require(testkit::SameJson(got, expected));
    // The asset read from a file (through the Document) is the one FromJson reads from
    // nlohmann's value, with the same error lines.
    std::vector<std::string> loadLines, jsonLines;
    std::string loaded, fromJson;
    {
        std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << text;
        engine::LogCapture log;
        loaded = testkit::DescribeSettings(BuildSettingsAsset::Load(ScratchFile()));
        loadLines = log.Texts();
    }
    {
        engine::LogCapture log;
        fromJson = testkit::DescribeSettings(BuildSettingsAsset::FromJson(expected));
        jsonLines = log.Texts();
    }
    fuzz::Require(loaded == fromJson && loadLines == jsonLines);
    return 0;
}
