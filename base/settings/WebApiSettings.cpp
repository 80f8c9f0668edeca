/*
 * Builds the address of a backend from its settings and turns its header list into a map.
 * BuildWebRequestEndpoint splits serverAddress into host and path, checks both, and joins them
 * with the scheme and the port from DetermineServerPort; an address or port it refuses gives an
 * empty string and an error line. HeadersDictionary builds its map on the first call and hands out
 * the same one later.
 */
#include "base/settings/WebApiSettings.h"

#include "base/core/MyDebug.h"
#include "base/core/NumberParse.h"

namespace {

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

bool IsPathChar(char c) {
    // Printable ASCII without blanks, quotes, angle brackets and the like.
    return c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' && c != '`' && c != '{' &&
           c != '|' && c != '}';
}

}  // namespace

bool WebApiSettings::ShouldIncludeServerPort() const {
    return !(serverPort.empty() || serverPort == "80" || serverPort == "443");
}

// -1 means that the endpoint names no port: for an empty setting, for 80 and 443, and for text
// that is no number.
int WebApiSettings::DetermineServerPort() const {
    if (!ShouldIncludeServerPort()) return -1;
    int32_t port = 0;
    if (!TryParseInt32(serverPort, port)) return -1;
    return port;
}

std::string WebApiSettings::BuildWebRequestEndpoint() const {
    const std::string scheme = GetWebRequestEndpointScheme();
    std::string_view address = serverAddress;
    // Splits 'Host:81/Api' into the authority 'Host:81' and the path '/Api'; 'Host?x=1' gets the
    // path '/?x=1'. With the port setting 8080 the first ends as 'host:8080/Api' after the scheme.
    const size_t pathStart = address.find_first_of("/?#");
    std::string_view authority = address.substr(0, pathStart);
    std::string path = pathStart == std::string_view::npos ? "/" : std::string(address.substr(pathStart));
    if (path[0] != '/') path = "/" + path;

    // A port written in the address gives way to the port setting, as a URI builder does.
    std::string_view host = authority;
    if (const size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        int32_t ignored = 0;
        // Text after the colon that is no number empties the host, which the check below refuses.
        if (!TryParseInt32(host.substr(colon + 1), ignored))
            host = {};
        else
            host = host.substr(0, colon);
    }
    bool valid = !host.empty() && host.front() != '.' && host.front() != '-';
    for (char c : host) valid = valid && IsHostChar(c);
    for (char c : path) valid = valid && IsPathChar(c);
    const int port = DetermineServerPort();
    if (!valid || port > 65535 || port == 0 || port < -1) {
        MyDebug::LogError("WebApiSettings: cannot build an endpoint from the address '" + serverAddress +
                          "' and the port '" + serverPort + "'");
        return "";
    }
    std::string lowerHost(host);
    for (char& c : lowerHost)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::string endpoint = scheme + "://" + lowerHost;
    if (port >= 0) endpoint += ":" + std::to_string(port);
    return endpoint + path;
}

void WebApiSettings::SetRequestHeaders(const std::vector<RequestHeader>& headers) {
    _requestHeaders = headers;
}

const std::map<std::string, std::string>& WebApiSettings::HeadersDictionary() const {
    if (!_headersDictionary) {
        _headersDictionary.emplace();
        for (const auto& header : _requestHeaders) {
            if (header.name.empty()) {
                MyDebug::LogError("WebApiSettings: a request header without a name is left out");
                continue;
            }
            // emplace leaves an existing entry alone, which keeps the first value. Names compare
            // by case, so 'Accept' and 'accept' are two entries.
            if (!_headersDictionary->emplace(header.name, header.value).second)
                MyDebug::LogError("WebApiSettings: the request header '" + header.name +
                                  "' is given twice; the first value is kept");
        }
    }
    return *_headersDictionary;
}

// The built map is not copied; the clone makes its own from the copied list at its first
// HeadersDictionary call. A new setting has to be added here too.
std::shared_ptr<WebApiSettings> WebApiSettings::Clone(const WebApiSettings& orig) {
    auto copy = std::make_shared<WebApiSettings>();
    copy->serverAddress = orig.serverAddress;
    copy->serverPort = orig.serverPort;
    copy->useSecureProtocol = orig.useSecureProtocol;
    copy->tokenSecret = orig.tokenSecret;
    copy->_requestHeaders = orig._requestHeaders;
    return copy;
}
