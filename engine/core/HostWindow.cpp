/*
 * Keeps the host's window facts in one shared state that the static methods read and write. The
 * window and renderer are stored as plain pointers, neither created nor destroyed here.
 */
#include "engine/core/HostWindow.h"

#include "engine/core/CallbackList.h"

namespace engine {
namespace {

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    CallbackList<> presentHooks;
    std::function<FramePacing()> pacing;
};

// Built on the first call, so it can be used from another file's static initialiser.
WindowState& S() {
    static WindowState s;
    return s;
}

}  // namespace

SDL_Window* HostWindow::window() {
    return S().window;
}
SDL_Renderer* HostWindow::renderer() {
    return S().renderer;
}
void HostWindow::Set(SDL_Window* window, SDL_Renderer* renderer) {
    S().window = window;
    S().renderer = renderer;
}

int HostWindow::AddPresentHook(std::function<void()> hook) {
    return S().presentHooks.Add(std::move(hook));
}
void HostWindow::RemovePresentHook(int id) {
    S().presentHooks.Remove(id);
}
void HostWindow::RunPresentHooks() {
    S().presentHooks.Invoke();
}

void HostWindow::SetFramePacingSource(std::function<FramePacing()> source) {
    S().pacing = std::move(source);
}
FramePacing HostWindow::CurrentFramePacing() {
    // The source is asked anew on each call; with none set, the defaults apply (vSyncCount 1).
    return S().pacing ? S().pacing() : FramePacing{};
}

}  // namespace engine
