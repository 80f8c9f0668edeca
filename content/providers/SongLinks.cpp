/*
 * Turns the media links of a song record into full addresses and builds query strings. LinkBase
 * splits a list's address once into folder and host root, and its Apply joins links to them;
 * Resolve does this for one link, ResolveDownloadedList for four links of each song. HasScheme
 * decides whether a link is absolute, and IsHttpUrl decides which results a downloaded list may
 * keep.
 */
#include "content/providers/SongLinks.h"

#include <cctype>

#include "base/core/MyDebug.h"
#include "content/ConfigSongList.h"

bool SongLinks::HasScheme(std::string_view link) {
    const size_t colon = link.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(link[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return std::isalpha(static_cast<unsigned char>(link[0])) != 0;
}

bool SongLinks::IsHttpUrl(std::string_view link) {
    auto starts = [&](std::string_view prefix) {
        if (link.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(link[i])) != prefix[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

namespace {

// Where the relative links of one list lead: the folder of its address and the host root.
struct LinkBase {
    std::string folder;  // ends in "/"; empty when the address names no scheme
    std::string root;    // scheme and host, without a path
    explicit LinkBase(std::string_view baseUrl) {
        const std::string_view base = baseUrl.substr(0, baseUrl.find_first_of("?#"));
        const size_t schemeEnd = base.find("://");
        if (schemeEnd == std::string_view::npos) return;
        const size_t pathStart = base.find('/', schemeEnd + 3);
        root = std::string(base.substr(0, pathStart));
        folder = pathStart == std::string_view::npos ? std::string(base) + "/"
                                                     : std::string(base.substr(0, base.rfind('/') + 1));
    }
    std::string Apply(std::string_view link) const {
        if (link.empty() || folder.empty() || SongLinks::HasScheme(link)) return std::string(link);
        std::string out;
        const std::string& prefix = link.front() == '/' ? root : folder;
        out.reserve(prefix.size() + link.size());
        out += prefix;
        out += link;
        return out;
    }
};

}  // namespace

std::string SongLinks::Resolve(std::string_view baseUrl, std::string_view link) {
    return LinkBase(baseUrl).Apply(link);
}

void SongLinks::ResolveDownloadedList(ConfigSongList& list, std::string_view baseUrl) {
    const LinkBase base(baseUrl);
    for (const auto& song : list.Records()) {
        if (!song) continue;
        for (std::string* link : {&song->linkMP3, &song->linkCSV, &song->linkSongCover, &song->linkShortMP3}) {
            if (link->empty()) continue;
            if (!HasScheme(*link)) *link = base.Apply(*link);
            // Tested after resolving, so a relative link is judged by the address it leads to. If
            // the list's own address has no scheme, the link stays relative and is cleared here.
            if (!IsHttpUrl(*link)) {
                MyDebug::Error("Song " + std::to_string(song->ID) +
                               ": address refused (only http and https): " + *link);
                link->clear();
            }
        }
    }
}

// Works byte by byte: a space becomes "%20", and a two-byte UTF-8 letter becomes two escapes, such
// as "%C3%A9".
std::string SongLinks::PercentEscape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be negative, which isalnum does not accept and which would give a wrong
        // index into hex.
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
    url += url.find('?') == std::string::npos ? '?' : '&';
    url += key;
    url += '=';
    url += PercentEscape(value);
    return url;
}
