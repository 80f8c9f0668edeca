#pragma once
// Shortens long song names for narrow labels. Lengths count whole UTF-8 characters, and a
// cut never splits one.
#include <string>

class ShortSongName {
public:
    static constexpr const char* ELLIPSIS = "...";

    // On a tablet the length is first multiplied by 1.5 (rounded down). A longer name is cut
    // to that many characters and followed by "..."; a shorter or equal one is returned as is.
    static std::string TrimWithLength(const std::string& name, int length);
    // The same on a given device kind (what TrimWithLength does after asking the device).
    static std::string TrimWithLength(const std::string& name, int length, bool isTablet);
    static std::string InHomeScreen(const std::string& name) { return TrimWithLength(name, 26); }
    static std::string InHomeSongBox(const std::string& name) { return TrimWithLength(name, 18); }
    static std::string InSongList(const std::string& name, int length) { return TrimWithLength(name, length); }
};
