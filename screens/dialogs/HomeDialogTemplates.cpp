// The templates of the settings, profile, account deletion, audio sync and developer
// dialogs, laid out in canvas units of a 1080 x 1920 portrait screen.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/dialogs/UIDialogManager.h"
#include "base/dialogs/UIManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Timers.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "gameplay/latency/SyncAudioView.h"
#include "screens/dialogs/DialogAccountDeletion.h"
#include "screens/dialogs/DialogDevMode.h"
#include "screens/dialogs/DialogProfile.h"
#include "screens/dialogs/DialogSettings.h"
#include "screens/dialogs/DialogSyncAudio.h"
#include "screens/dialogs/HomeDialogs.h"
#include "screens/kit/DialogKit.h"
#include "screens/kit/DialogSounds.h"
#include "shell/UIAudioManager.h"
#include "shell/scenes/HomeScene.h"
#include "shell/scenes/SceneHome.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace DialogKit;

namespace {

// Gives the key a builder is registered under, such as Prefabs/Dialogs/DialogSettings. Register
// and Unregister both come through here, so their keys cannot drift apart. The enum's name is part
// of the key: renaming an id renames its template.
std::string TemplateName(UIDialogName name) {
    return std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + engine::EnumName(name);
}

// Makes the part that four of the builders share: the root, the dialog component, its canvas group
// and the dimmed back. The dialog is returned for wiring, and the root goes out through the
// pointer, which must not be null because it is written straight away. The developer dialog makes
// its own root, with a darker back.
template <typename D>
D* DialogRoot(const char* name, engine::Transform* parent, GameObject** root) {
    *root = Root(name, parent);
    auto* dialog = (*root)->AddComponent<D>();
    auto* group = (*root)->AddComponent<engine::CanvasGroup>();
    dialog->canvasGroup = group;
    // A FadeDialog carries a second field for the group, and both must name the same one. The
    // constexpr test drops this line for a dialog of another base, where the field need not exist
    // and the template would fail to compile.
    if constexpr (std::is_base_of_v<FadeDialog, D>) dialog->_canvasGroup = group;
    Dim((*root)->transform(), 0.6f);
    return dialog;
}

engine::Label* Title(engine::Transform* panel, const std::string& text, float y) {
    return TextAt("Title", panel, {700, 90}, {0, y}, text, 58, TEXT_COLOR, true);
}

// The dialog's rounded panel, centred, with its title at the top.
engine::Transform* TitledPanel(GameObject* root, Vector2 size, const std::string& title, float titleY) {
    GameObject* panel = Centered("Panel", root->transform(), size);
    Panel(panel, PANEL_COLOR);
    Title(panel->transform(), title, titleY);
    return panel->transform();
}

// The gear on a settings button.
void Gear(engine::Button* button) {
    // The disc lies over the button, so it is taken out of hit testing and the touch lands on the
    // button itself.
    Disc(Centered("Gear", button->transform(), {60, 60}), ACCENT_COLOR)->raycastTarget = false;
}

engine::Button* CloseButton(engine::Transform* panel, Vector2 position, std::function<void()> onClick) {
    return ButtonAt("ButtonClose", panel, {110, 110}, position, "X", ROW_COLOR, std::move(onClick), TEXT_COLOR);
}

// A short two-note chime, made once per template build.
std::shared_ptr<engine::AudioClip> Tone(const char* name, std::vector<float> freqs, float seconds, float volume) {
    constexpr int RATE = 48000;
    const int length = static_cast<int>(RATE * seconds);
    auto clip = engine::AudioClip::Create(name, length, 1, RATE);
    std::vector<float> data(static_cast<size_t>(length));
    // The clip is cut into equal parts, one for each frequency. So freqs must not be empty, and
    // the clip needs at least one sample for each note, or the divisions below would be by zero.
    // For sync-done, 0.3 seconds at 48000 give 14400 samples, 7200 to a note; sync-tick is a
    // single note of 2400.
    const int part = length / static_cast<int>(freqs.size());
    for (int i = 0; i < length; ++i) {
        // The index is held to the last note because the division above can drop a remainder: 10
        // samples for 3 notes make parts of 3, and sample 9 would ask for note 3 when the last
        // index is 2.
        const float f = freqs[static_cast<size_t>(std::min(i / part, static_cast<int>(freqs.size()) - 1))];
        // Within a note the loudness falls in a straight line from full towards zero, so one note
        // has died away before the next starts. In sync-done, sample 3600 is at half loudness and
        // sample 7200, the first of the second note, is back at full.
        const float envelope = 1.0f - static_cast<float>(i % part) / static_cast<float>(part);
        data[static_cast<size_t>(i)] = volume * envelope * std::sin(6.2831853f * f * i / RATE);
    }
    clip->SetData(data, 0);
    return clip;
}

// Hands every press on the tap area to the calibration view's input.
class PressForwarder final : public engine::Component, public engine::IPointerDownHandler {
public:
    // Reacts to the press and not to a click, which comes on release: the calibration compares the
    // touch with the beat, and the time the finger stays down would be added to the player's
    // latency. The SyncAudioInput must be on the same object, as BuildSyncView places it; without
    // one the press is dropped.
    void OnPointerDown(engine::PointerEventData&) override {
        if (auto* in = gameObject()->GetComponent<SyncAudioInput>()) in->Press();
    }
};

// ---- settings ----

GameObject* BuildSettings(engine::Transform* parent) {
    GameObject* root = nullptr;
    auto* dialog = DialogRoot<DialogSettings>("DialogSettings", parent, &root);
    engine::Transform* p = TitledPanel(root, {920, 860}, "SETTINGS", 340);
    // The settings icon: five touches open the developer options where the build has them.
    Gear(ButtonAt("ButtonSettingIcon", p, {110, 110}, {-370, 340}, "", ROW_COLOR,
                  Call(dialog, &DialogSettings::OnTouchSettingIcon)));
    CloseButton(p, {370, 340}, Call(dialog, &DialogSettings::OnTouchClose));

    GameObject* rows = Centered("Rows", p, {840, 560}, {0, -80});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 28;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The rows keep the size they are built with, and the group stacks them from the top.
    // SetupRows hides three of the six at each opening, so at most three are left: 3 x 130 plus 2
    // x 28 makes 446 of the 560 units.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    // RebuildLayoutLater goes through this list, so the stack closes up after SetupRows has
    // switched rows off.
    dialog->_dynamicSizeObjects = {Rect(rows)};
    const Vector2 rowSize{840, 130};

    engine::Toggle* vibration = ToggleRow("ToggleVibration", rows->transform(), rowSize, {}, "Vibration");
    dialog->_toggleVibration = vibration;
    engine::WeakRef<DialogSettings> weak(dialog);
    // The handlers hold a weak handle, so a change reported after the dialog is destroyed does
    // nothing. SetupRows sets the toggles without notifying, which keeps an opening of the dialog
    // from coming through here.
    vibration->onValueChanged.AddListener([weak](bool on) {
        if (weak) weak->OnValueChanged_ToggleVibration(on);
    });

    GameObject* row120 = nullptr;
    engine::Toggle* hz = ToggleRow("ToggleIOS120HZ", rows->transform(), rowSize, {}, "120 Hz display", &row120);
    dialog->_toggleIOS120HZ = hz;
    dialog->_rowIOS120Hz = row120;
    hz->onValueChanged.AddListener([weak](bool on) {
        if (weak) weak->OnValueChanged_ToggleIOS120HZ(on);
    });

    GameObject* signIn = Centered("RowConnectWithGooglePlay", rows->transform(), rowSize);
    Panel(signIn, ROW_COLOR, 0.6f);
    TextAt("Caption", signIn->transform(), {420, 130}, {-190, 0}, "Games service", 38, TEXT_COLOR)->alignment =
        engine::TextAnchor::MiddleLeft;
    // The button and the CONNECTED mark take the same place, 260 x 90 at x 260, so one of them
    // must be hidden while the other shows. SetupRows and _OnConnectedWithGooglePlay switch them
    // as a pair.
    dialog->_btnConnectWithGooglePlay =
        ButtonAt("ButtonConnectWithGooglePlay", signIn->transform(), {260, 90}, {260, 0}, "SIGN IN", ACCENT_COLOR,
                 Call(dialog, &DialogSettings::OnTouchBtnConnectWithGooglePlay))
            ->gameObject();
    dialog->_checkedConnectedWithGooglePlay = TextAt("CheckedConnectedWithGooglePlay", signIn->transform(), {260, 90},
                                                     {260, 0}, "CONNECTED", 34, ACCENT_COLOR, true)
                                                  ->gameObject();
    dialog->_rowConnectWithGooglePlay = signIn;
    dialog->_btnSignInWithApple =
        ButtonAt("ButtonSignInWithApple", rows->transform(), rowSize, {}, "SIGN IN WITH APPLE", TEXT_COLOR, {})
            ->gameObject();

    ButtonAt("ButtonSyncAudio", rows->transform(), rowSize, {}, "AUDIO SYNC", ACCENT_COLOR,
             Call(dialog, &DialogSettings::OnTouchSyncAudio));
    dialog->_btnDeleteYourAccount =
        ButtonAt("ButtonDeleteYourAccount", rows->transform(), rowSize, {}, "DELETE YOUR ACCOUNT", DANGER_COLOR,
                 Call(dialog, &DialogSettings::OnTouchDeleteYourAccount))
            ->gameObject();
    // The games-service row stays hidden in this build, so without this a player who never
    // signed in could not delete the account at all.
    dialog->_forceShowDeleteAccount = true;
    return root;
}

// ---- profile ----

GameObject* Medal(engine::Transform* parent, const std::string& name, Vector2 position, Color color,
                  engine::WeakRef<engine::Label>& text) {
    GameObject* medal = Centered(name, parent, {220, 260}, position);
    Disc(Centered("Disc", medal->transform(), {150, 150}, {0, 40}), color);
    // The count label goes back through the reference while the medal object is the return value,
    // so one call fills both of a medal's fields in MedalGroup. The 0 stands until a count is
    // written.
    text = TextAt("Count", medal->transform(), {220, 70}, {0, -85}, "0", 44, TEXT_COLOR, true);
    return medal;
}

engine::Label* ScoreLine(engine::Transform* parent, const std::string& name, const std::string& caption, float y) {
    GameObject* row = Centered(name, parent, {800, 96}, {0, y});
    Panel(row, ROW_COLOR, 0.6f);
    TextAt("Caption", row->transform(), {460, 96}, {-150, 0}, caption, 36, SOFT_TEXT_COLOR)->alignment =
        engine::TextAnchor::MiddleLeft;
    // Caption and value meet without overlapping: the caption is 460 wide around -150 and ends at
    // 80, and the value is 300 wide around 230 and starts there. The dash stands until a score is
    // written.
    engine::Label* value = TextAt("Value", row->transform(), {300, 96}, {230, 0}, "-", 40, TEXT_COLOR, true);
    value->alignment = engine::TextAnchor::MiddleRight;
    return value;
}

GameObject* BuildProfile(engine::Transform* parent) {
    GameObject* root = nullptr;
    auto* dialog = DialogRoot<DialogProfile>("DialogProfile", parent, &root);
    engine::Transform* p = TitledPanel(root, {920, 1400}, "PROFILE", 610);
    Gear(ButtonAt("ButtonSetting", p, {110, 110}, {-370, 610}, "", ROW_COLOR,
                  Call(dialog, &DialogProfile::OnTouchSettingButton)));
    CloseButton(p, {370, 610}, Call(dialog, &DialogProfile::OnTouchClose));

    // The tab buttons, each with its selected look over it.
    auto tab = [&](const char* name, const char* caption, float x, void (DialogProfile::*onTouch)(),
                   engine::WeakRef<GameObject>& selecting) {
        engine::Button* button =
            ButtonAt(name, p, {400, 100}, {x, 470}, caption, ROW_COLOR, Call(dialog, onTouch), SOFT_TEXT_COLOR);
        // The look covers the whole button, its caption included, so it carries the caption again
        // in its own colour. Its panel is out of hit testing, or it would take the touches meant
        // for the button beneath.
        GameObject* look = Centered("Selected", button->transform(), {400, 100});
        Panel(look, ACCENT_COLOR, 0.75f)->raycastTarget = false;
        Text(Centered("Label", look->transform(), {400, 100}), caption, 40, BUTTON_TEXT_COLOR, true);
        selecting = look;
    };
    // Two buttons of 400 centred at -205 and 205 leave a gap of 10 between them.
    tab("ButtonTabStats", "STATS", -205, &DialogProfile::OnTouchTabStats, dialog->_listTabs.selectingStats);
    tab("ButtonTabBackgrounds", "BACKGROUNDS", 205, &DialogProfile::OnTouchTabBackgrounds,
        dialog->_listTabs.selectingBackgrounds);

    GameObject* stats = Centered("PageStats", p, {860, 1000}, {0, -110});
    dialog->_listTabs.stats = stats;
    GameObject* medals = Centered("Medals", stats->transform(), {800, 280}, {0, 330});
    dialog->_medalGroup.group = medals;
    // Medals of 220 at steps of 250 leave 30 between them and reach from -360 to 360, inside the
    // group's 800.
    dialog->_medalGroup.diamondMedal = Medal(medals->transform(), "MedalDiamond", {-250, 0},
                                             Color::FromBytes(150, 230, 255), dialog->_medalGroup.textDiamond);
    dialog->_medalGroup.platinumMedal = Medal(medals->transform(), "MedalPlatinum", {0, 0},
                                              Color::FromBytes(214, 220, 232), dialog->_medalGroup.textPlatinum);
    dialog->_medalGroup.goldMedal =
        Medal(medals->transform(), "MedalGold", {250, 0}, Color::FromBytes(255, 200, 70), dialog->_medalGroup.textGold);
    // Placed where the medals are, but as a child of the page and not of the Medals group: hiding
    // the group would otherwise hide this text with it.
    engine::Label* noMedals =
        TextAt("NoMedals", stats->transform(), {760, 280}, {0, 330},
               "Finish a song with a Gold, Platinum or Diamond prize to win its medal.", 38, SOFT_TEXT_COLOR);
    noMedals->wrap = true;
    noMedals->lineSpacing = 1.2f;
    noMedals->gameObject()->SetActive(false);
    dialog->_medalGroup.noMedals = noMedals->gameObject();
    engine::Transform* s = stats->transform();
    // The lines are 116 apart and 96 high, which leaves 20 between them; a line put in between
    // moves the ones below it by 116.
    dialog->_scoreGroup.textStar = ScoreLine(s, "Stars", "Stars", 110);
    dialog->_scoreGroup.textBestScore = ScoreLine(s, "BestScore", "Best score", -6);
    dialog->_scoreGroup.textAvNormal = ScoreLine(s, "AverageNormal", "Average, normal", -122);
    dialog->_scoreGroup.textAvHard = ScoreLine(s, "AverageHard", "Average, hard", -238);
    dialog->_scoreGroup.textAvExtreme = ScoreLine(s, "AverageExtreme", "Average, extreme", -354);

    GameObject* backgrounds = Centered("PageBackgrounds", p, {860, 1000}, {0, -110});
    TextAt("Empty", backgrounds->transform(), {760, 200}, {0, 200}, "More backgrounds are on their way.", 38,
           SOFT_TEXT_COLOR);
    dialog->_listTabs.backgrouds = backgrounds;
    // The stats tab is current when the dialog is made.
    backgrounds->SetActive(false);
    // Page and button look must both agree with _currentTab, which starts as Tab_Stats. This comes
    // after the tab calls because they fill the handle used here.
    dialog->_listTabs.selectingBackgrounds->SetActive(false);
    return root;
}

// ---- account deletion ----

GameObject* BuildAccountDeletion(engine::Transform* parent) {
    GameObject* root = nullptr;
    auto* dialog = DialogRoot<DialogAccountDeletion>("DialogAccountDeletion", parent, &root);
    engine::Transform* p = TitledPanel(root, {900, 760}, "DELETE ACCOUNT", 290);
    CloseButton(p, {360, 290}, Call(dialog, &DialogAccountDeletion::OnTouchClose));
    engine::Label* body =
        TextAt("Message", p, {780, 300}, {0, 40}, DialogAccountDeletion::EXPLANATION, 36, SOFT_TEXT_COLOR);
    // The text breaks inside its 780 units. Its box reaches from 190 down to -110, and the button
    // below starts at -190.
    body->wrap = true;
    body->lineSpacing = 1.15f;
    ButtonAt("ButtonContinue", p, {500, 120}, {0, -250}, "CONTINUE", DANGER_COLOR,
             Call(dialog, &DialogAccountDeletion::OnTouchContinue));
    return root;
}

// ---- audio sync ----

// The calibration view: a track with the base line the player moves, the white line that
// sweeps down once a second (the tick plays as it passes the top mark) and the green
// marker dropped where the white line was at each touch.
SyncAudioView* BuildSyncView(engine::Transform* parent) {
    GameObject* viewObject = Centered("SyncAudioView", parent, {860, 1000}, {0, -60});
    auto* view = viewObject->AddComponent<SyncAudioView>();
    GameObject* tap = Centered("TapArea", viewObject->transform(), {520, 760}, {-150, 60});
    Panel(tap, ROW_COLOR, 0.6f);
    // The view reads the touches from this input, and PressForwarder looks it up on its own
    // object, so both components belong on the tap area. The area's panel is what receives the
    // press.
    auto* input = tap->AddComponent<SyncAudioInput>();
    view->_input = input;
    tap->AddComponent<PressForwarder>();
    TextAt("Hint", tap->transform(), {480, 100}, {0, 320}, "Tap on the beat", 34, SOFT_TEXT_COLOR);

    // The lines live in a track whose centre is the view's reference point (y 0).
    GameObject* track = Centered("Track", tap->transform(), {520, 2}, {0, 290});
    auto line = [&](const char* name, Color color, float height) {
        // The name is more than a label for WhiteLine: the sweep clip below finds the line by it
        // under the track. The three lines start together at the place of offset 0.
        GameObject* go = Centered(name, track->transform(), {440, height}, {0, SyncAudioView::BaseLineY(0)});
        // Out of hit testing, so that a tap which happens to fall on a line still counts as a tap
        // on the area.
        Fill(go, color)->raycastTarget = false;
        return Rect(go);
    };
    view->_baseLine = line("BaseLine", ACCENT_COLOR, 10);
    view->_whiteLine = line("WhiteLine", TEXT_COLOR, 6);
    const Color tapColor = Color::FromBytes(90, 230, 120);
    view->_greenLine = line("GreenLine", tapColor, 8);
    // Each line says what it is, in its own colour, just above its left end; the tap marker
    // shows only once the player has tapped.
    auto name = [](engine::RectTransform* of, const char* text, Color color, float x) {
        engine::Label* label = TextAt("Name", of, {200, 36}, {x, 24}, text, 24, color, true);
        label->alignment = engine::TextAnchor::MiddleLeft;
        label->raycastTarget = false;
        return label;
    };
    name(view->_baseLine, "YOUR OFFSET", ACCENT_COLOR, -120);
    name(view->_whiteLine, "BEAT", TEXT_COLOR, 120);
    name(view->_greenLine, "YOUR TAP", tapColor, 120);
    view->_greenLine->gameObject()->SetActive(false);

    // The sweep: 376 canvas units per 750 ms, so that a touch that lags the tick by the
    // player's latency lands on the base line of that value. The tick sounds at y = -168.
    constexpr float UNITS_PER_SECOND = 376.0f / 0.75f;
    // The speed is about 501.33 units a second, so the sweep starts at -117.87 and is at -168
    // after 0.1 seconds, when the tick sounds. A touch 30 ms later finds the line about 15.04
    // units lower, near -183. The 0.1 here, the 0.9 below and the tick's time belong together:
    // changing one alone shifts the measured latency.
    constexpr float START_Y = -168.0f + 0.1f * UNITS_PER_SECOND;
    // The sweep ends at -619.2. The track sits 290 above the middle of the tap area, so that is
    // -329.2 there, still above the area's lower edge at -380.
    constexpr float END_Y = -168.0f - 0.9f * UNITS_PER_SECOND;
    auto sweep = engine::AnimationClip::Create("sweep", 1.0f, true);
    // Two keys one second apart give a single downward run at the speed worked out above; the
    // clip's length must stay equal to the last key's time.
    sweep->SetCurve("WhiteLine", engine::AnimatedProperty::LocalPositionY, {{0.0f, START_Y}, {1.0f, END_Y}});
    engine::AnimationEvent tick;
    tick.time = 0.1f;
    // Must be the same name as the one given to SetEventHandler below, which is how the event
    // reaches the view's tick.
    tick.functionName = "PlayAudio";
    sweep->AddEvent(tick);
    auto* sweepAnim = track->AddComponent<engine::Animator>();
    auto sweepController = engine::AnimatorController::Create();
    sweepController->AddState("sweep", sweep);
    sweepAnim->SetController(sweepController);
    engine::WeakRef<SyncAudioView> weakView(view);
    sweepAnim->SetEventHandler("PlayAudio", [weakView](const engine::AnimationEvent&) {
        if (weakView) weakView->PlayAudio();
    });
    auto flash = engine::AnimationClip::Create("flash", 0.6f, false);
    // The marker dims to 0.35 and not to nothing, so the player can still compare the last tap
    // with the base line after the flash has ended.
    flash->SetCurve("", engine::AnimatedProperty::ColorA, {{0.0f, 1.0f}, {0.6f, 0.35f}});
    auto* greenAnim = view->_greenLine->gameObject()->AddComponent<engine::Animator>();
    auto flashController = engine::AnimatorController::Create();
    flashController->AddState("flash", flash);
    greenAnim->SetController(flashController);
    view->_greenLineAnim = greenAnim;

    auto* source = viewObject->AddComponent<engine::AudioSource>();
    // The tick belongs to the sweep's event; playing on awake would add a sound off the beat when
    // the page comes up.
    source->SetPlayOnAwake(false);
    source->SetClip(Tone("sync-tick", {1760.0f}, 0.05f, 0.6f));
    view->_audioSource = source;

    view->_textDelayValue =
        TextAt("DelayValue", viewObject->transform(), {260, 110}, {300, 330}, "30", 64, TEXT_COLOR, true);
    TextAt("DelayUnit", viewObject->transform(), {260, 60}, {300, 260}, "ms", 34, SOFT_TEXT_COLOR);
    // UP raises the number shown beside it (the offset: the base line goes down the track,
    // where later taps land), DOWN lowers it.
    ButtonAt("ButtonUp", viewObject->transform(), {220, 110}, {300, 120}, "UP", ROW_COLOR,
             Call(view, &SyncAudioView::OnTouchDown), TEXT_COLOR);
    ButtonAt("ButtonDown", viewObject->transform(), {220, 110}, {300, -10}, "DOWN", ROW_COLOR,
             Call(view, &SyncAudioView::OnTouchUp), TEXT_COLOR);
    ButtonAt("ButtonReset", viewObject->transform(), {220, 110}, {300, -140}, "RESET", ROW_COLOR,
             Call(view, &SyncAudioView::OnTouchReset), TEXT_COLOR);
    ButtonAt("ButtonDone", viewObject->transform(), {500, 120}, {0, -420}, "DONE", ACCENT_COLOR,
             Call(view, &SyncAudioView::OnTouchDone));
    view->_playClick = [] { DialogSounds::Click(); };
    auto done = Tone("sync-done", {1318.5f, 1760.0f}, 0.3f, 0.5f);
    // The lambda's copy of the shared pointer keeps the clip alive as long as the view holds the
    // callback. The chime goes through the UI audio manager because the done page replaces this
    // one at that moment, and the view's own source is switched off with it.
    view->_playDone = [done] {
        if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayOneShot(done);
    };
    return view;
}

GameObject* BuildSyncAudio(engine::Transform* parent) {
    GameObject* root = nullptr;
    auto* dialog = DialogRoot<DialogSyncAudio>("DialogSyncAudio", parent, &root);
    engine::Transform* p = TitledPanel(root, {920, 1400}, "AUDIO SYNC", 610);
    ButtonAt("ButtonGetBack", p, {110, 110}, {-370, 610}, "<", ROW_COLOR,
             Call(dialog, &DialogSyncAudio::OnTouchGetBack), TEXT_COLOR);

    GameObject* start = Centered("StateStart", p, {860, 1100}, {0, -60});
    engine::Label* explain =
        TextAt("Message", start->transform(), {760, 420}, {0, 160},
               "Put your headphones on if you play with them.\nTap along with the beat, then move the line to "
               "where your taps land.",
               38, SOFT_TEXT_COLOR);
    explain->wrap = true;
    explain->lineSpacing = 1.2f;
    ButtonAt("ButtonStart", start->transform(), {500, 120}, {0, -250}, "START", ACCENT_COLOR,
             Call(dialog, &DialogSyncAudio::OnTouchStart));
    dialog->_stateStart = start;

    GameObject* sync = Centered("StateSync", p, {860, 1200}, {0, -60});
    dialog->_view = BuildSyncView(sync->transform());
    dialog->_stateSync = sync;

    GameObject* done = Centered("StateDone", p, {860, 1100}, {0, -60});
    TextAt("Message", done->transform(), {760, 200}, {0, 100}, "Audio sync saved.", 48, TEXT_COLOR, true);
    dialog->_stateDone = done;
    // The dialog is left on its start page, the state that ShowOnly(_stateStart) gives at each
    // opening. The pages are hidden last, once everything in them has been built and wired.
    sync->SetActive(false);
    done->SetActive(false);
    return root;
}

// ---- developer options ----

GameObject* BuildDevMode(engine::Transform* parent) {
    GameObject* root = Root("DialogDevMode", parent);
    auto* dialog = root->AddComponent<DialogDevMode>();
    // This builder sets up its root by hand, so it has to fill the group field that DialogRoot
    // fills for the other dialogs.
    dialog->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    Dim(root->transform(), 0.7f);
    engine::Transform* p = TitledPanel(root, {960, 1640}, "DEVELOPER", 730);
    CloseButton(p, {390, 730}, Call(dialog, &DialogDevMode::OnTouchClose));

    // The code box stays in view on both pages: changing the code back locks the page again.
    TextAt("Caption", p, {800, 70}, {0, 620}, "Access code", 36, SOFT_TEXT_COLOR);
    engine::InputField* input = InputAt("InputAccessCode", p, {600, 110}, {0, 530}, "---------");
    // Tied to the constant the dialog declares for the code's length, so the box takes no more
    // characters than a full code has.
    input->characterLimit = static_cast<int>(DialogDevMode::ACCESS_CODE_LENGTH);
    engine::WeakRef<DialogDevMode> weak(dialog);
    // The dialog hears about the text at each change and not on a confirm button, which is why the
    // page can open or lock while the player is typing.
    input->onValueChanged.AddListener([weak](const std::string& text) {
        if (weak) weak->OnTextChange(text);
    });
    dialog->_inputAccessCode = input;
    GameObject* locked = Centered("GroupPassword", p, {880, 400}, {0, 100});
    engine::Label* hint = TextAt("Message", locked->transform(), {760, 200}, {0, 0}, "Developer options are locked.",
                                 40, SOFT_TEXT_COLOR);
    hint->wrap = true;
    dialog->groupPassword = locked;

    GameObject* toggles = Centered("GroupDevMode", p, {880, 1300}, {0, -150});
    const Vector2 rowSize{860, 104};
    // The first row's centre. In the panel it lies at 570 - 150 = 420, and half a row more puts
    // its top at 472, just under the code box, which ends at 475.
    float y = 570;
    // Writes the new toggle into the given field and moves y down by 116 for the next row, 12 more
    // than a row's height. The order of the calls is therefore the order on the page, and a new
    // toggle needs no position of its own.
    auto add = [&](const char* name, const char* caption, engine::WeakRef<engine::Toggle>& field) {
        field = ToggleRow(name, toggles->transform(), rowSize, {0, y}, caption);
        y -= 116;
    };
    add("ToggleAutoPlay", "Auto play", dialog->_toggleAutoPlay);
    add("ToggleNoAds", "No ads", dialog->_toggleNoAds);
    add("ToggleDebugConsole", "Debug console", dialog->_toggleDebugConsole);
    add("ToggleContentTool", "Content tool", dialog->_toggleContentTool);
    add("ToggleShowNoteID", "Show note ids", dialog->_toggleShowNoteID);
    add("ToggleShowPattern", "Background pattern", dialog->_toggleShowPattern);
    add("ToggleChopNotes", "Chop overlapping notes", dialog->_toggleChopNotes);
    add("ToggleEnableSwipe", "Swipes on lane switches", dialog->_toggleEnableSwipe);
    add("ToggleDisableSongCache", "No song cache", dialog->_toggleDisableSongCache);
    // Takes the y left by the nine calls above, 570 - 9 x 116 = -474, so it follows the last
    // toggle even when one is added before it.
    GameObject* overlapRow = Centered("RowAllowOverlapSize", toggles->transform(), rowSize, {0, y});
    Panel(overlapRow, ROW_COLOR, 0.6f);
    TextAt("Caption", overlapRow->transform(), {460, 110}, {-180, 0}, "Overlap size", 38, TEXT_COLOR)->alignment =
        engine::TextAnchor::MiddleLeft;
    dialog->_txtAllowOverlapSize = InputAt("InputAllowOverlapSize", overlapRow->transform(), {300, 90}, {250, 0},
                                           DialogDevMode::DEFAULT_ALLOW_OVERLAP_SIZE);
    dialog->groupDevMode = toggles;
    // Starts on the locked page. The group is hidden after its rows are made, and the dialog
    // switches between the two groups through the handles set above.
    toggles->SetActive(false);
    return root;
}

// Tells the player, soon after home is back, that the account deletion before the log-out
// failed on the server.
class DeletionNotice final : public engine::Component {
public:
    static constexpr float DELAY = 1.0f;
    void Show() {
        // The text is fetched when the message is due and not when the home builder looked for it.
        // An empty text means there is nothing left to tell, and no message is shown.
        const std::string notice = DialogAccountDeletion::TakePendingNotice();
        if (!notice.empty()) UIManager::ShowMessageText(notice, DialogAccountDeletion::NOTICE_SECONDS);
    }

protected:
    // The wait starts with the component, so the message comes a second into the home scene and
    // not while the scene is still being put together.
    void Start() override { engine::Timers::Set(this, DELAY, this, &DeletionNotice::Show); }
};

struct Entry {
    UIDialogName name;
    engine::GameObject* (*build)(engine::Transform*);
};

// The one list of this group's dialogs: Register and Unregister both walk it, so a new dialog
// needs a builder and a row here. A builder takes the parent transform and returns the root it
// made.
constexpr Entry TEMPLATES[] = {
    {UIDialogName::DialogSettings, BuildSettings},
    {UIDialogName::DialogProfile, BuildProfile},
    {UIDialogName::DialogAccountDeletion, BuildAccountDeletion},
    {UIDialogName::DialogSyncAudio, BuildSyncAudio},
    {UIDialogName::DialogDevMode, BuildDevMode},
};

}  // namespace

void HomeDialogs::Register() {
    for (const Entry& e : TEMPLATES) engine::Templates::Register(TemplateName(e.name), e.build);
    // A content-tool build opens home on the developer options, their toggle page shown.
    SceneHome::SetDevModeToggleGroupHook([](BaseDialog* dialog) {
        // The hook is handed a base pointer; a dialog of another type, or null, gives null from
        // the cast and is passed over.
        if (auto* dev = dynamic_cast<DialogDevMode*>(dialog)) dev->ShowDevMode(true);
    });
    HomeScene::AddBuilder("account-deletion-notice", [](engine::Scene&) {
        // Checked when the builder runs, so a visit to home without a waiting notice gets no extra
        // object.
        if (DialogAccountDeletion::HasPendingNotice())
            engine::GameObject::Create("DeletionNotice")->AddComponent<DeletionNotice>();
    });
}

void HomeDialogs::Unregister() {
    // Rebuilds the keys from the same table and the same TemplateName, so what is removed is what
    // Register added.
    for (const Entry& e : TEMPLATES) engine::Templates::Unregister(TemplateName(e.name));
}

void HomeDialogs::OpenSettings() {
    UIManager::ShowDialog(UIDialogName::DialogSettings);
}

void HomeDialogs::OpenProfile() {
    UIManager::ShowDialog(UIDialogName::DialogProfile);
}

void HomeDialogs::Close(UIDialogName name) {
    // Asks first because HideDialog, like ShowDialog, makes the whole front end when it is set to
    // be made on demand; closing a dialog that is not open should not cause that.
    if (UIManager::IsDialogShowing(name)) UIManager::HideDialog(name);
}

bool HomeDialogs::IsOpen(UIDialogName name) {
    return UIManager::IsDialogShowing(name);
}
