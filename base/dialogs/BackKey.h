#pragma once
// The back key (Escape at a desktop, a phone's back button) goes one step back wherever the
// player is:
//   * an open modal dialog takes it first: the topmost one that is shown gets OnKeyBack (most
//     close; the pause dialog resumes), and while one is still opening or closing the press
//     does nothing;
//   * otherwise the latest enabled handler with an action takes it (the play pauses, home
//     quits the game).
// Every BackKeyHandler looks at the key in its per-frame hook and the first to look in a
// frame routes the press, so a press is taken once whatever the order of the hooks.
//
//     gameObject()->AddComponent<BackKeyHandler>()->onBack = [this] { OnBackKey(); };
#include <functional>

#include "engine/core/Component.h"

class BackKeyHandler : public engine::Component {
public:
    // What the key does while this is the latest handler; empty: it only routes the key to
    // the dialogs.
    std::function<void()> onBack;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

class BackKey {
public:
    // Routes a press of the back key made since the last frame; once per frame.
    static void Route();
};
