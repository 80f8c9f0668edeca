#pragma once
// The developer options, behind an access code typed into the dialog: auto play, no ads, the
// debug console, content-tool mode, note ids, the background pattern, overlap chopping with
// its margin, lane-switch swipes and the song cache. The toggles are read once, when the
// dialog first starts, and written to the device-local record and the run flags on close.
//
// The access code is a setting ("accessCode" of Settings/DevModeSettings.json, nine digits);
// a missing or malformed code opens nothing. A release build has no developer options at
// all: the dialog never shows its toggle page there.
#include <string>

#include "base/dialogs/BaseDialog.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class InputField;
class Toggle;
}  // namespace engine

class DialogDevMode : public BaseDialog {
public:
    // The back key does as the close button.
    void OnKeyBack() override;
    static constexpr const char* SETTINGS_PATH = "Settings/DevModeSettings.json";
    static constexpr const char* ALLOW_OVERLAP_SIZE_KEY = "AllowOverlapSize";
    static constexpr const char* DEFAULT_ALLOW_OVERLAP_SIZE = "0.08";
    static constexpr float CODE_CHECK_DELAY = 0.15f;
    static constexpr size_t ACCESS_CODE_LENGTH = 9;

    // Whether this build has developer options (not in a release build).
    static constexpr bool IsAvailable() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }
    // The configured access code; empty (logged) when the setting is missing or is not nine
    // digits.
    static std::string AccessCode();

    // Scene values.
    engine::WeakRef<engine::GameObject> groupPassword;
    engine::WeakRef<engine::GameObject> groupDevMode;
    engine::WeakRef<engine::InputField> _inputAccessCode;
    engine::WeakRef<engine::Toggle> _toggleAutoPlay;
    engine::WeakRef<engine::Toggle> _toggleNoAds;
    engine::WeakRef<engine::Toggle> _toggleDebugConsole;
    engine::WeakRef<engine::Toggle> _toggleContentTool;
    engine::WeakRef<engine::Toggle> _toggleShowNoteID;
    engine::WeakRef<engine::Toggle> _toggleShowPattern;
    engine::WeakRef<engine::Toggle> _toggleChopNotes;
    engine::WeakRef<engine::Toggle> _toggleEnableSwipe;
    engine::WeakRef<engine::Toggle> _toggleDisableSongCache;
    engine::WeakRef<engine::InputField> _txtAllowOverlapSize;

    // The toggle page when true (only where developer options exist), else the code page.
    void ShowDevMode(bool show);
    bool IsShowingDevMode() const;
    void OnTextChange(const std::string& text);
    void OnTouchClose();
    void CommitChanged();

protected:
    void Start() override;

private:
    void CheckTypedCode();
    std::string _typed;
};
