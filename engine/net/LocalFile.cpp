/*
 * Converts between file addresses and paths, and reads whole files through such addresses. Read
 * relies on PathFromUrl, which checks the scheme, strips the host, cuts off query and fragment and
 * only then decodes. Failures come back as an empty optional or as an error text in the result.
 */
#include "engine/net/LocalFile.h"

#include <cctype>
#include <fstream>

namespace engine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must lie inside the text: "%41" passes with i = 0 and size 3, while "%4" is
        // refused.
        if (i + 2 >= s.size()) return std::nullopt;
        int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        char c = char(hi * 16 + lo);
        if (c == '\0') return std::nullopt;  // no embedded NUL in a path
        out += c;
        // Skips the two digits; the loop's own increment steps past the percent sign.
        i += 2;
    }
    return out;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only s is lowered, so the prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool LocalFile::IsFileUrl(std::string_view url) {
    return StartsWithNoCase(url, "file://");
}

std::optional<std::filesystem::path> LocalFile::PathFromUrl(std::string_view url) {
    if (!IsFileUrl(url)) return std::nullopt;
    std::string_view rest = url.substr(7);
    // Removes nine of the ten matched characters, because the slash begins the path:
    // "localhost/a.ogg" becomes "/a.ogg".
    if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
    if (rest.empty() || rest[0] != '/') return std::nullopt;  // a host, or a relative path
    // Cutting comes before decoding, so an encoded "%3F" survives as a question mark in the file
    // name.
    size_t cut = rest.find_first_of("?#");
    if (cut != std::string_view::npos) rest = rest.substr(0, cut);
    auto decoded = PercentDecode(rest);
    if (!decoded) return std::nullopt;
    return std::filesystem::path(*decoded);
}

std::string LocalFile::UrlFromPath(const std::filesystem::path& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 127. A space, 0x20, becomes
    // "%20", and a multi-byte character is encoded byte by byte.
    for (unsigned char c : std::filesystem::absolute(path).generic_string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

LocalFile::Result LocalFile::Read(std::string_view url) {
    Result r;
    auto path = PathFromUrl(url);
    if (!path) {
        r.error = "not a local file address: " + std::string(url);
        return r;
    }
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing; directories
    // end here too.
    if (!std::filesystem::is_regular_file(*path, ec)) {
        r.error = "no such file: " + path->string();
        return r;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        r.error = "cannot open: " + path->string();
        return r;
    }
    r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        r.bytes.clear();
        r.error = "cannot read: " + path->string();
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace engine
