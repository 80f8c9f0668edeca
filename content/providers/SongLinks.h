#pragma once
// Rules for the media addresses a song record carries.
//
// A downloaded song list may name its media relative to where the list came from
// ("Songs/110.ogg" in a list fetched from http://host/content/songlist.csv stands for
// http://host/content/Songs/110.ogg). Only http and https addresses are kept from a
// downloaded list: anything else (a file address, another scheme) is dropped with a log line,
// so that outside data never points the game at a local file. The app's own embedded list
// names files of the resources folders by relative path.
#include <string>
#include <string_view>

class ConfigSongList;

class SongLinks {
public:
    static bool IsHttpUrl(std::string_view link);
    // Whether the link names a scheme ("x://...").
    static bool HasScheme(std::string_view link);
    // `link` against the folder of `baseUrl`; absolute links are returned unchanged.
    static std::string Resolve(std::string_view baseUrl, std::string_view link);
    // Resolves every media link of a downloaded list and clears those that are not http(s).
    static void ResolveDownloadedList(ConfigSongList& list, std::string_view baseUrl);
    // `url` with `key=value` added to its query ("?" or "&" as the address needs), the value
    // percent-escaped.
    static std::string AddQuery(std::string url, std::string_view key, std::string_view value);
    static std::string PercentEscape(std::string_view text);
};
