/*
 * Accepts web addresses, records them and, where allowed, passes them to the system browser.
 * History and permission share one static state, which an engine reset returns to empty and
 * undecided.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/HostWindow.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct OpenerState {
    std::vector<std::string> opened;
    std::optional<bool> allowed;
};

OpenerState& State() {
    static OpenerState state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Get().AddResetHook([] { State() = OpenerState{}; });
    }
    return state;
}

bool IsWebAddress(const std::string& url) {
    std::string head;
    for (size_t i = 0; i < url.size() && i < 8; ++i) head += char(std::tolower(static_cast<unsigned char>(url[i])));
    bool scheme = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
    if (!scheme) return false;
    for (unsigned char c : url) {
        if (c < 0x21 || c == 0x7F) return false;  // no spaces or control characters
    }
    return true;
}

}  // namespace

bool UrlOpener::OpenURL(const std::string& url) {
    auto& s = State();
    if (!IsWebAddress(url)) {
        Log::Warning("OpenURL refused (only http and https addresses are opened): " + url);
        return false;
    }
    Log::Info("OpenURL: " + url);
    s.opened.push_back(url);
    if (!s.allowed) {
        const char* env = std::getenv("TOLVA_OPEN_URLS");
        // The environment is read at the first accepted address and the answer is kept until a
        // reset; a value from SetSystemBrowserAllowed takes precedence.
        s.allowed = env && std::string(env) == "1";
    }
    // Only a run with a window hands the address to the system browser; headless runs and
    // tests just record it.
    if (*s.allowed && HostWindow::open()) {
        // A browser failure is only logged: the address was accepted, so the result stays true.
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("OpenURL failed: ") + SDL_GetError());
    }
    return true;
}

void UrlOpener::SetSystemBrowserAllowed(bool allowed) {
    State().allowed = allowed;
}
const std::vector<std::string>& UrlOpener::Opened() {
    return State().opened;
}
void UrlOpener::ClearHistory() {
    State().opened.clear();
}

}  // namespace engine
