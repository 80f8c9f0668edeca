/*
 * Keeps the enabled handlers in one shared list and gives a back press to a single taker. Each
 * handler's Update calls Route, and the first call in a frame does the work: dialogs first, then
 * handlers from newest to oldest.
 */
#include "base/dialogs/BackKey.h"

#include <algorithm>
#include <vector>

#include "base/core/MyDebug.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Time.h"
#include "engine/input/KeyboardTouches.h"

namespace {

struct Router {
    // Enabled handlers, oldest first.
    std::vector<engine::WeakRef<BackKeyHandler>> handlers;
    int64_t routedFrame = -1;
};

Router& R() {
    static Router router;
    return router;
}

const engine::ResetRegistrar kResetRouter([] { R() = Router{}; });

}  // namespace

void BackKeyHandler::OnEnable() {
    R().handlers.emplace_back(this);
}

void BackKeyHandler::OnDisable() {
    auto& handlers = R().handlers;
    // References that have already gone empty are swept out along with this handler.
    std::erase_if(handlers, [this](const engine::WeakRef<BackKeyHandler>& h) { return !h || h.get() == this; });
}

void BackKeyHandler::Update() {
    BackKey::Route();
}

void BackKey::Route() {
    Router& r = R();
    const int64_t frame = engine::Time::frameCount();
    if (frame == r.routedFrame) return;
    // Marked before the key is looked at, so later calls in this frame stop above even when
    // nothing was pressed.
    r.routedFrame = frame;
    if (!engine::KeyboardTouches::BackPressed()) return;
    if (UIManager::RouteBackKey()) return;
    for (auto it = r.handlers.rbegin(); it != r.handlers.rend(); ++it) {
        BackKeyHandler* handler = it->get();
        // A handler being destroyed or without an action is passed over, and the next older one
        // gets the press.
        if (!handler || handler->IsDestroyPending() || !handler->onBack) continue;
        // The action may add or remove handlers: it runs on its own copy.
        const std::function<void()> action = handler->onBack;
        action();
        // Leaving at once also matters because the action may have changed the list and
        // invalidated the iterator.
        return;
    }
    MyDebug::Log("Back key: nothing to go back to here");
}
