#pragma once
// The dialogs around the player's settings and profile: settings, profile, account deletion,
// audio sync (with the latency calibration view) and the developer options. Register puts
// their templates under "Prefabs/Dialogs/" + the dialog's name; the small static API opens
// and closes them for the home header and the guided tour.
//
// Object names that stay put (tests and the tour find them): in the settings dialog
// "ButtonClose", "ButtonSettingIcon", "ToggleVibration", "ButtonSyncAudio",
// "ButtonDeleteYourAccount", "ButtonConnectWithGooglePlay"; in the profile "ButtonClose",
// "ButtonSetting", "ButtonTabStats", "ButtonTabBackgrounds"; in the account deletion
// "ButtonClose", "ButtonContinue"; in the audio sync dialog "ButtonStart", "ButtonGetBack",
// and in its view "TapArea", "ButtonDown", "ButtonUp", "ButtonReset", "ButtonDone"; in the
// developer dialog "InputAccessCode", "ButtonClose" and a toggle per option.
#include "common/UIDialogName.h"

class HomeDialogs {
public:
    // Registers the five templates (again: replaces them), the content-tool home's switch to
    // the developer toggles and the home scene's notice of an account deletion that failed
    // before the log-out.
    static void Register();
    static void Unregister();

    static void OpenSettings();
    static void OpenProfile();
    // Hides the dialog when it is open.
    static void Close(UIDialogName name);
    static bool IsOpen(UIDialogName name);
};
