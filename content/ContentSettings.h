#pragma once
// Settings of the song content: the chart key and IV with which the encrypted charts in
// circulation were enciphered. They come from the resources folder's
// Settings/ContentSettings.json ({"chartKey": 32 ASCII characters, "chartIV": 16}); the
// checked-in values are development values, and a build or a tool may set others.
#include <string>
#include <string_view>

class ContentSettings {
public:
    static constexpr const char* RESOURCE_PATH = "Settings/ContentSettings.json";
    static constexpr size_t CHART_KEY_LENGTH = 32;
    static constexpr size_t CHART_IV_LENGTH = 16;

    // The settings file of the resources folder, read on first use.
    static const std::string& ChartKey();
    static const std::string& ChartIV();
    // Whether key and IV have the lengths AES-256-CBC needs.
    static bool HasValidChartCipher();

    // Replaces the values (a tool's --key/--iv, tests). Wrong lengths are logged and kept, so
    // that the cipher refuses them instead of silently using other values.
    static void SetChartCipher(std::string key, std::string iv);
    // Reads a settings file; false (and an error line) when it is missing or unreadable.
    static bool Load(const std::string& path);
    // Back to "not read yet".
    static void Reset();
};
