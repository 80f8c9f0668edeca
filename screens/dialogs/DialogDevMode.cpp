/*
 * Switches between a code page and a page of toggles, and carries the toggle states between the
 * dialog and the game's settings. Start fills the toggles from the player's local record; typing
 * stores the text and sets a timer, after which CheckTypedCode compares it with the configured
 * code and picks the page. Closing goes through CommitChanged, which writes the toggles back and
 * copies some of them to the run flags.
 */
#include "screens/dialogs/DialogDevMode.h"

#include <algorithm>
#include <cctype>

#include "base/core/ConfigParserHelper.h"
#include "base/core/MyDebug.h"
#include "base/core/MyFloatHelper.h"
#include "base/settings/GameSettings.h"
#include "common/GameStaticFlag.h"
#include "common/GameStaticObj.h"
#include "common/RunFlag.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "shell/PlayerMe.h"

namespace {

// Set without notifying, so filling the dialog does not look like the player flipping a switch. A
// toggle that is not there is skipped.
void Show(const engine::WeakRef<engine::Toggle>& toggle, bool on) {
    if (engine::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(on);
}

// A toggle that is not there counts as off, and CommitChanged then writes it as off.
bool IsOn(const engine::WeakRef<engine::Toggle>& toggle) {
    engine::Toggle* t = toggle.get();
    return t && t->isOn();
}

}  // namespace

std::string DialogDevMode::AccessCode() {
    const auto settings = engine::Resources::LoadJson(SETTINGS_PATH);
    if (!settings || !settings->is_object() || !settings->contains("accessCode") ||
        !(*settings)["accessCode"].is_string()) {
        MyDebug::LogWarning(std::string("DialogDevMode: no access code in ") + SETTINGS_PATH);
        return {};
    }
    std::string code = (*settings)["accessCode"].get<std::string>();
    // An empty string passes all_of, so it is the length test that rejects it. "12345678" fails on
    // length and "12345678a" on its last character. The unsigned char matters because isdigit is
    // undefined for negative values.
    const bool digits = std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (code.size() != ACCESS_CODE_LENGTH || !digits) {
        MyDebug::LogWarning("DialogDevMode: the access code is not nine digits");
        return {};
    }
    return code;
}

void DialogDevMode::Start() {
    ShowDevMode(false);
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    PlayerLocalModel* local = me ? me->LocalModel() : nullptr;
    // Forced content-tool mode changes the record before the toggles are read from it; in the
    // other order the toggles would show the old values and write them back on close.
    if (GameSettings::ForceContentTool() && local) {
        local->SetIsNoAds(true);
        local->SetIsContentTool(true);
        if (me->Model() && me->Model()->isNewUser) {
            local->SetIsShowNoteId(true);
            local->SetIsChopNotes(true);
        }
    }
    if (local) {
        Show(_toggleAutoPlay, local->IsAutoPlay());
        Show(_toggleNoAds, local->IsNoAds());
        Show(_toggleDebugConsole, local->IsShowDebugConsole());
        Show(_toggleContentTool, local->IsContentTool());
        Show(_toggleShowNoteID, local->IsShowNoteId());
        Show(_toggleChopNotes, local->IsChopNotes());
        Show(_toggleEnableSwipe, local->EnableSwitchSwipe());
        Show(_toggleDisableSongCache, local->DisableSongCache());
    }
    // The pattern switch lives in a static flag rather than in the record, so it is filled even
    // without a player.
    Show(_toggleShowPattern, GameStaticFlag::IsShowActionPhaseBackgroundPattern);
    if (GameSettings::ForceContentTool())
        if (engine::InputField* input = _txtAllowOverlapSize.get())
            input->SetTextWithoutNotify(
                engine::StoredSettings::GetString(ALLOW_OVERLAP_SIZE_KEY, DEFAULT_ALLOW_OVERLAP_SIZE));
}

void DialogDevMode::ShowDevMode(bool show) {
    // A request for the toggle page falls back to the code page where the options are unavailable,
    // so the two groups are always set to opposite states.
    if (show && !IsAvailable()) show = false;
    if (engine::GameObject* g = groupPassword.get()) g->SetActive(!show);
    if (engine::GameObject* g = groupDevMode.get()) g->SetActive(show);
}

bool DialogDevMode::IsShowingDevMode() const {
    engine::GameObject* g = groupDevMode.get();
    return g && g->activeSelf();
}

void DialogDevMode::OnTextChange(const std::string& text) {
    _typed = text;
    engine::Timers::Set(this, CODE_CHECK_DELAY, this, &DialogDevMode::CheckTypedCode);
}

void DialogDevMode::CheckTypedCode() {
    const std::string code = AccessCode();
    // The empty check keeps a missing or malformed setting from matching an empty input. A text
    // that does not match brings the code page back.
    ShowDevMode(!code.empty() && _typed == code);
}

void DialogDevMode::OnTouchClose() {
    CommitChanged();
    Close();
}

void DialogDevMode::CommitChanged() {
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    if (PlayerLocalModel* local = me ? me->LocalModel() : nullptr) {
        local->SetIsAutoPlay(IsOn(_toggleAutoPlay));
        local->SetIsNoAds(IsOn(_toggleNoAds));
        local->SetIsShowDebugConsole(IsOn(_toggleDebugConsole));
        local->SetIsContentTool(IsOn(_toggleContentTool));
        local->SetIsShowNoteId(IsOn(_toggleShowNoteID));
        local->SetIsChopNotes(IsOn(_toggleChopNotes));
        local->SetEnableSwitchSwipe(IsOn(_toggleEnableSwipe));
        local->SetDisableSongCache(IsOn(_toggleDisableSongCache));
        // The run flags are read back from the record, so they follow what it holds after the
        // setters. Without a record they stay as they were.
        RunFlag::CHOP_NOTES = local->IsChopNotes();
        RunFlag::ENABLE_SWITCH_SWIPE = local->EnableSwitchSwipe();
        RunFlag::DISABLE_SONG_CACHE = local->DisableSongCache();
    }
    GameStaticFlag::IsShowActionPhaseBackgroundPattern = IsOn(_toggleShowPattern);
    engine::InputField* input = _txtAllowOverlapSize.get();
    const std::string text = input ? input->text() : std::string();
    const float overlap = ConfigParserHelper::ParseFloat(text, "DialogDevMode._txtAllowOverlapSize");
    GameStaticObj::NoteAllowOverlapSize = overlap;
    // What is stored is the parsed number, not the typed text, so the next Start shows the margin
    // that was really applied.
    if (GameSettings::ForceContentTool())
        engine::StoredSettings::SetString(ALLOW_OVERLAP_SIZE_KEY, MyFloatHelper::ToString(overlap));
}

void DialogDevMode::OnKeyBack() {
    OnTouchClose();
}
