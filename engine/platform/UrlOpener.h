#pragma once
// Opening an address with the platform (a store page). Only http and https addresses are
// opened; anything else is refused with a warning. Every request is logged and kept for
// tests; the system browser is asked (SDL_OpenURL) only when allowed by
// SetSystemBrowserAllowed or TOLVA_OPEN_URLS=1, and never in a headless run.
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // True when the address was accepted.
    static bool OpenURL(const std::string& url);
    static void SetSystemBrowserAllowed(bool allowed);
    // Accepted addresses, in order.
    static const std::vector<std::string>& Opened();
    static void ClearHistory();
};

}  // namespace engine
