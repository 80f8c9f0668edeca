/*
 * Turns the links of a downloaded song list into absolute http or https addresses, and appends
 * escaped values to query strings. ResolveDownloadedList passes each song's four links through
 * Resolve and then IsHttpUrl, and blanks in place a link that fails. The functions keep no state.
 */
#include "content/services/SongLinks.h"

#include <cctype>

#include "base/core/MyDebug.h"
#include "content/ConfigSongList.h"

bool SongLinks::HasScheme(std::string_view link) {
    const size_t colon = link.find("://");
    // A scheme needs at least one character, which also makes the read of link[0] below valid. A
    // separator further along, inside a path or query, does not count, because the slash or
    // question mark before it fails the character test.
    if (colon == std::string_view::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(link[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return std::isalpha(static_cast<unsigned char>(link[0])) != 0;
}

bool SongLinks::IsHttpUrl(std::string_view link) {
    auto starts = [&](std::string_view prefix) {
        // A bare prefix with nothing after it is refused too.
        if (link.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(link[i])) != prefix[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

std::string SongLinks::Resolve(std::string_view baseUrl, std::string_view link) {
    if (link.empty() || HasScheme(link)) return std::string(link);
    // The query and fragment go first, so that a slash inside them is not taken for the end of the
    // folder.
    std::string_view base = baseUrl.substr(0, baseUrl.find_first_of("?#"));
    const size_t schemeEnd = base.find("://");
    // With no absolute base the link comes back still relative, and ResolveDownloadedList then
    // refuses it.
    if (schemeEnd == std::string_view::npos) return std::string(link);
    const size_t hostStart = schemeEnd + 3;
    const size_t pathStart = base.find('/', hostStart);
    if (!link.empty() && link.front() == '/') {
        // Rooted at the host.
        return std::string(base.substr(0, pathStart)) + std::string(link);
    }
    // From a base path of /a/list.json, b.mp3 becomes /a/b.mp3, while /b.mp3 was handled above as
    // /b.mp3. A base of only a host gets its own slash, since rfind would otherwise find the
    // slashes of the scheme.
    std::string folder = pathStart == std::string_view::npos ? std::string(base) + "/"
                                                             : std::string(base.substr(0, base.rfind('/') + 1));
    return folder + std::string(link);
}

void SongLinks::ResolveDownloadedList(ConfigSongList& list, std::string_view baseUrl) {
    for (const auto& song : list.Records()) {
        if (!song) continue;
        for (std::string* link : {&song->linkMP3, &song->linkCSV, &song->linkSongCover, &song->linkShortMP3}) {
            // An empty link stays empty and logs no error.
            if (link->empty()) continue;
            std::string resolved = Resolve(baseUrl, *link);
            if (!IsHttpUrl(resolved)) {
                MyDebug::Error("Song " + std::to_string(song->ID) +
                               ": address refused (only http and https): " + resolved);
                resolved.clear();
            }
            *link = std::move(resolved);
        }
    }
}

std::string SongLinks::PercentEscape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, because isalnum is undefined for negative values and the shift below must give
        // an index from 0 to 15. A space, 0x20, comes out as %20, and a multi-byte character is
        // escaped byte by byte.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string SongLinks::AddQuery(std::string url, std::string_view key, std::string_view value) {
    // The key is added as it stands and only the value is escaped, so the key must already be fit
    // for a query.
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += key;
    url += '=';
    url += PercentEscape(value);
    return url;
}
