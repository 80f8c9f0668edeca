#pragma once
// Builders of the small dialogs' templates ("Prefabs/Dialogs/" + the dialog's name): the pause
// dialog, the song intro card, the confirm dialog, the message box and the first-run song
// choice. Laid out in canvas units of a 1080 x 1920 portrait screen.
class SmallDialogTemplates {
public:
    // Registers the builders (again: replaces them).
    static void Register();
    static void Unregister();

    static constexpr const char* PAUSE_TITLE = "PAUSED";
    static constexpr const char* PAUSE_RESUME = "RESUME";
    static constexpr const char* PAUSE_QUIT = "QUIT";
    static constexpr const char* CONFIRM_CANCEL = "CANCEL";
    static constexpr const char* CONFIRM_OK = "OK";
    static constexpr const char* SONG_CHOICE_TITLE = "Choose your first song";
    static constexpr const char* SONG_CHOICE_HINT = "Tap play on the song you like";
};
