#pragma once
// The two interface sounds of the game's dialogs: the click of a button that goes on, and the
// close sound of one that backs out. They play through the app's interface audio manager when
// one is live; a test may watch them instead.
#include <functional>

class DialogSounds {
public:
    enum class Sound { Click, Close };

    static void Click();
    static void Close();
    // Sees every sound played from now on (empty: none); cleared by Engine::Reset.
    static void Observe(std::function<void(Sound)> observer);
};
