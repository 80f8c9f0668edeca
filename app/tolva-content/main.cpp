// tolva-content: the chart and song-list tool for whoever makes charts and song lists.
//
//   tolva-content [--key TEXT] [--iv TEXT] chart encode IN.csv OUT.bin
//   tolva-content [--key TEXT] [--iv TEXT] chart decode IN.bin
//   tolva-content [--key TEXT] [--iv TEXT] chart load IN.bin [--speed 4] [--rates R1,..,R5] [--balance B] [--chop]
//   tolva-content songlist IN.csv
//
// Results go to standard output as JSON. Bad input gives exit status 1 and one line on
// standard error; warnings about content that was read anyway go to standard error too.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/NumberParse.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "content/ConfigNotes.h"
#include "content/ConfigSongList.h"
#include "content/ContentSettings.h"
#include "content/CsvText.h"
#include "content/DataHelper.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::ordered_json;

const char* USAGE =
    "usage: tolva-content [--key TEXT] [--iv TEXT] chart encode IN.csv OUT.bin | chart decode IN.bin | "
    "chart load IN.bin [--speed S] [--rates R1,R2,R3,R4,R5] [--balance B] [--chop] | songlist IN.csv";

// The allowed values of the chart load options.
constexpr float MIN_SPEED = 0.01f;
constexpr float MAX_SPEED = 1000.0f;
constexpr float MIN_RATE = 0.01f;
constexpr float MAX_RATE = 100.0f;
constexpr float MAX_BALANCE = 1000.0f;

struct Failure {
    std::string message;
};

// Every engine log line of the run, so that a failure can name its cause in one line.
std::vector<engine::LogCapture::Line> g_lines;

[[noreturn]] void Fail(const std::string& message) {
    throw Failure{message};
}

// The shortest decimal text that reads back to the same 32-bit float, as a JSON number.
Json Num(float v) {
    if (!std::isfinite(v)) return nullptr;
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v);
    return Json::parse(std::string(buffer, end));
}

Json Floats(const std::vector<float>& values) {
    Json a = Json::array();
    for (float v : values) a.push_back(Num(v));
    return a;
}

// Text as UTF-8 by the readers' rule (CsvText.h): invalid bytes become U+FFFD.
Json Str(const std::string& s) {
    return IsValidUtf8(s) ? Json(s) : Json(RepairUtf8(s));
}

Json Text(const std::optional<std::string>& s) {
    return s ? Str(*s) : Json(nullptr);
}

// The document on one line; text was made valid above, and replace keeps any miss from
// becoming an exception.
void Print(const Json& root) {
    std::cout << root.dump(-1, ' ', false, Json::error_handler_t::replace) << "\n";
}

// The bytes of a regular file (a folder or a device is no input).
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) Fail(path + " is a folder, not a file");
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        Fail(path + " is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) Fail("cannot read " + path);
    return bytes;
}

// A decimal number in [lo, hi] (no "inf", "nan" or hex); else one line naming the option
// and its range.
float NumberIn(const std::string& text, const std::string& option, float lo, float hi) {
    float v = 0;
    if (!TryParseFloatInvariant(text, v) || !(v >= lo && v <= hi)) {
        char range[96];
        std::snprintf(range, sizeof(range), "%g to %g", static_cast<double>(lo), static_cast<double>(hi));
        Fail(option + " takes a number from " + range + ", not '" + text + "'");
    }
    return v;
}

// The first error line of the run, as one printable line (input bytes in it are repaired
// to UTF-8 and control characters shown as '?').
std::string FirstError() {
    for (const auto& l : g_lines)
        if (l.level == engine::LogLevel::Error) {
            std::string text = IsValidUtf8(l.text) ? l.text : RepairUtf8(l.text);
            for (char& c : text)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
            return text;
        }
    return {};
}

void PrintWarnings() {
    for (const auto& l : g_lines)
        std::cerr << "tolva-content: " << engine::LogLevelName(l.level) << ": " << l.text << "\n";
}

int ChartEncode(const std::vector<std::string>& args) {
    if (args.size() != 2) Fail(USAGE);
    if (!ContentSettings::HasValidChartCipher()) Fail("no usable chart key and IV (32 and 16 characters)");
    const std::vector<uint8_t> bin = DataHelper::ConvertCsvToBin(ReadFile(args[0]));
    if (bin.empty()) Fail("conversion failed: " + FirstError());
    // The game's conversion reads any text (an unreadable number becomes 0); the tool refuses
    // a text with unreadable cells or without a note, so that a wrong file is not shipped.
    if (!FirstError().empty()) Fail(args[0] + " is no chart CSV: " + FirstError());
    const std::optional<BinSong> encoded = DataHelper::Decode(bin);
    if (!encoded || !encoded->Records || encoded->Records->empty())
        Fail(args[0] + " holds no note row: nothing written");
    std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    out.close();
    if (!out) Fail("cannot write " + args[1]);
    PrintWarnings();
    return 0;
}

int ChartDecode(const std::vector<std::string>& args) {
    if (args.size() != 1) Fail(USAGE);
    const std::optional<BinSong> song = DataHelper::Decode(ReadFile(args[0]));
    if (!song) Fail(args[0] + " is no chart of this key: " + FirstError());
    Json records = Json::array();
    for (const BinNote& n : song->Records ? *song->Records : std::vector<BinNote>{}) {
        Json r;
        r["ID"] = n.ID;
        r["SFX"] = Text(n.SFX);
        r["AppearTime"] = Num(n.AppearTime);
        r["Duration1"] = Num(n.Duration1);
        r["Duration2"] = Num(n.Duration2);
        r["Duration3"] = Num(n.Duration3);
        r["Lane1"] = Text(n.Lane1);
        r["Lane2"] = Text(n.Lane2);
        r["Lane3"] = Text(n.Lane3);
        r["Switch"] = n.Switch ? Floats(*n.Switch) : Json(nullptr);
        records.push_back(std::move(r));
    }
    Json root;
    root["Records"] = std::move(records);
    Print(root);
    PrintWarnings();
    return 0;
}

int ChartLoad(const std::vector<std::string>& args) {
    if (args.empty()) Fail(USAGE);
    float speed = 4.0f;
    float balance = 0.0f;
    std::vector<float> rates = {1, 1, 1, 1, 1};
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) Fail("missing value after " + a);
            return args[++i];
        };
        if (a == "--speed") {
            speed = NumberIn(value(), a, MIN_SPEED, MAX_SPEED);
        } else if (a == "--balance") {
            balance = NumberIn(value(), a, -MAX_BALANCE, MAX_BALANCE);
        } else if (a == "--chop") {
            RunFlag::CHOP_NOTES = true;
        } else if (a == "--rates") {
            rates.clear();
            std::stringstream list(value());
            for (std::string piece; std::getline(list, piece, ',');)
                rates.push_back(NumberIn(piece, a, MIN_RATE, MAX_RATE));
            if (rates.size() != 5) Fail("--rates takes five numbers from 0.01 to 100, separated by commas");
        } else {
            Fail("unknown option " + a);
        }
    }
    const std::vector<uint8_t> bytes = ReadFile(args[0]);
    ConfigNotes model(bytes, speed, rates, balance);
    if (!model.IsValid()) Fail(args[0] + " is no chart of this key: " + FirstError());
    Json records = Json::array();
    for (const ConfigNote& n : model.Records) {
        Json r;
        r["ID"] = n.ID;
        r["Type"] = engine::EnumName(n.Type);
        r["Lane"] = n.Lane;
        r["EndLane"] = n.EndLane;
        r["Stage"] = n.Stage;
        r["AppearTime"] = Num(n.AppearTime);
        r["PerfectTime"] = Num(n.PerfectTime);
        r["Duration"] = Num(n.Duration);
        r["OriginalDuration"] = Num(n.OriginalDuration);
        r["VFX"] = n.VFX;
        r["Switch"] = Floats(n.Switch);
        r["Twin"] = n.Twin ? Json(n.Twin->ID) : Json(nullptr);
        records.push_back(std::move(r));
    }
    Json root;
    root["Records"] = std::move(records);
    Print(root);
    PrintWarnings();
    return 0;
}

int SongList(const std::vector<std::string>& args) {
    if (args.size() != 1) Fail(USAGE);
    const std::vector<uint8_t> bytes = ReadFile(args[0]);
    ConfigSongList list(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!FirstError().empty()) Fail(args[0] + " is no song list: " + FirstError());
    if (list.Records().empty()) Fail(args[0] + " holds no song (no row with a song id below the two heading lines)");
    Json records = Json::array();
    Json standard = Json::array();
    Json deluxe = Json::array();
    for (const auto& s : list.Records()) {
        Json r;
        r["ID"] = s->ID;
        r["DeluxeVersionID"] = s->DeluxeVersionID;
        r["SongName"] = Str(s->SongName);
        r["Singer"] = Str(s->Singer);
        r["Version"] = s->Version;
        r["linkMP3"] = Str(s->linkMP3);
        r["linkCSV"] = Str(s->linkCSV);
        Json genres = Json::array();
        for (Genre g : s->Genres) genres.push_back(engine::EnumName(g));
        r["Genres"] = std::move(genres);
        r["Difficulty"] = engine::EnumName(s->Difficulty);
        r["UnlockType"] = s->UnlockType;
        r["AmountToUnlock"] = s->AmountToUnlock;
        r["Theme"] = s->Theme;
        r["Speed"] = s->Speed;
        r["Level"] = s->Level;
        r["BaseScore"] = Num(s->BaseScore);
        r["linkSongCover"] = Str(s->linkSongCover);
        r["linkShortMP3"] = Str(s->linkShortMP3);
        r["Speed1"] = s->Speed1;
        r["Speed2"] = s->Speed2;
        r["Speed3"] = s->Speed3;
        r["Speed4"] = s->Speed4;
        r["Speed5"] = s->Speed5;
        r["Label"] = engine::EnumName(s->Label);
        r["BgTheme"] = s->BgTheme;
        r["fullCover"] = Str(s->fullCover);
        r["IsExtra"] = s->IsExtra;
        r["_ColorSchema"] = Str(s->_ColorSchema);
        r["Bpm"] = s->Bpm;
        r["BalanceValue"] = Num(s->BalanceValue);
        r["ABalanceValue"] = Num(s->ABalanceValue);
        r["Priority"] = s->Priority;
        r["Index"] = s->Index;
        r["IsEmbedSong"] = s->IsEmbedSong;
        r["IsTutorial"] = s->IsTutorial;
        r["LastPlayedAt"] = s->LastPlayedAt;
        r["ColorSchema"] = s->ColorSchema ? Json(*s->ColorSchema) : Json(nullptr);
        r["IsDeluxe"] = s->IsDeluxe;
        r["SongNameLowerCase"] = Str(s->SongNameLowerCase);
        r["SingerLowerCase"] = Str(s->SingerLowerCase);
        records.push_back(std::move(r));
        (s->IsDeluxe ? deluxe : standard).push_back(s->ID);
    }
    Json root;
    root["Records"] = std::move(records);
    root["Standard"] = std::move(standard);
    root["Deluxe"] = std::move(deluxe);
    Print(root);
    PrintWarnings();
    return 0;
}

int Run(std::vector<std::string> args) {
    std::optional<std::string> key;
    std::optional<std::string> iv;
    while (!args.empty() && (args[0] == "--key" || args[0] == "--iv")) {
        if (args.size() < 2) Fail("missing value after " + args[0]);
        (args[0] == "--key" ? key : iv) = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (key && key->size() != ContentSettings::CHART_KEY_LENGTH) Fail("--key must be 32 characters");
    if (iv && iv->size() != ContentSettings::CHART_IV_LENGTH) Fail("--iv must be 16 characters");
    if (key || iv)
        ContentSettings::SetChartCipher(key ? *key : ContentSettings::ChartKey(),
                                        iv ? *iv : ContentSettings::ChartIV());
    if (args.size() >= 2 && args[0] == "chart") {
        const std::string verb = args[1];
        const std::vector<std::string> rest(args.begin() + 2, args.end());
        if (verb == "encode") return ChartEncode(rest);
        if (verb == "decode") return ChartDecode(rest);
        if (verb == "load") return ChartLoad(rest);
    }
    if (!args.empty() && args[0] == "songlist") return SongList({args.begin() + 1, args.end()});
    Fail(USAGE);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    const int sink = engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
        g_lines.push_back({level, std::string(text)});
    });
    int status = 0;
    try {
        status = Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Failure& f) {
        std::cerr << "tolva-content: " << f.message << "\n";
        status = 1;
    } catch (const std::exception& e) {
        std::cerr << "tolva-content: " << e.what() << "\n";
        status = 1;
    }
    engine::Log::RemoveSink(sink);
    return status;
}
