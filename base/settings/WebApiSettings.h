#pragma once
// The backend endpoint of one environment: address, port, protocol and request headers.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WebApiSettings {
public:
    struct RequestHeader {
        std::string name;
        std::string value;
    };

    std::string serverAddress = "localhost";
    std::string serverPort = "3000";
    bool useSecureProtocol = false;
    // The key of the request tokens (WebApi::GetToken); the backend holds the same. Never
    // logged.
    std::string tokenSecret;

    // "http://localhost:3000/": scheme, host, the port unless it is empty, "80", "443" or no
    // number, then the path ("/" when the address has none). An address that is no host name
    // (optionally followed by a path) gives an empty endpoint and an error line.
    std::string WebRequestEndpoint() const { return BuildWebRequestEndpoint(); }
    std::string BuildWebRequestEndpoint() const;
    std::string GetWebRequestEndpointScheme() const { return useSecureProtocol ? "https" : "http"; }
    std::string GetBaseEndpoint(const std::string& scheme) const { return scheme + "://" + serverAddress; }
    bool ShouldIncludeServerPort() const;
    int DetermineServerPort() const;

    void SetRequestHeaders(const std::vector<RequestHeader>& headers);
    const std::vector<RequestHeader>& GetRequestHeaders() const { return _requestHeaders; }
    // Built once from the headers in order; a repeated name is logged and its first value
    // kept. Later header changes do not reach the map.
    const std::map<std::string, std::string>& HeadersDictionary() const;

    static std::shared_ptr<WebApiSettings> Clone(const WebApiSettings& orig);

private:
    std::vector<RequestHeader> _requestHeaders;
    mutable std::optional<std::map<std::string, std::string>> _headersDictionary;
};
