/*
 * Builds the promotion dialog and fills it from a cover cache shared by the whole process. Reload
 * starts the downloads, whose callbacks put each sprite in its slot of the cache. When the dialog
 * is shown, Setup copies whatever has arrived by then into the cover images and writes the season
 * texts. Reload therefore has to run some time before the dialog opens for the covers to be seen,
 * and a cover that arrives later waits for the next Setup.
 */
#include "screens/home/DialogCrossPromo.h"

#include <memory>

#include "base/dialogs/UIDialogManager.h"
#include "base/net/NetAssetDriver.h"
#include "base/time/UtcTime.h"
#include "content/providers/QX_RC_Controller.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Templates.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/kit/DialogKit.h"
#include "shell/ShellAnalytics.h"
#include "shell/UIAudioManager.h"

using DialogKit::Centered;
using DialogKit::Dim;
using DialogKit::Fill;
using DialogKit::Panel;
using DialogKit::Root;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// The covers of one season, by the place of their address in the season's list. A new season
// starts a new generation: covers of the old one that arrive late are dropped.
struct CoverCache {
    std::string season;
    std::vector<std::string> urls;
    std::vector<engine::SpritePtr> byIndex;
    uint64_t generation = 0;
};

// A function static is built on first use, so the cache exists whenever it is first asked for,
// even during static initialisation.
CoverCache& Cache() {
    static CoverCache cache;
    return cache;
}

const engine::ResetRegistrar kResetCrossPromo([] { DialogCrossPromo::ResetStatics(); });

constexpr int COVER_SLOTS = 3;

// Shared by Reload and Setup, so the fetch and the texts depend on the same conditions.
std::optional<RC_TourPassData> CurrentSeason() {
    if (!QX_RC_Controller::IsInstanceValid()) return std::nullopt;
    QX_RC_Controller* rc = QX_RC_Controller::Instance();
    if (!rc || !rc->IsEnableCrossPromotion()) return std::nullopt;
    return rc->FindCurrentTourPassInfo();
}

// The dialog's labels: light, centred.
engine::Label* Text(GameObject* go, const std::string& text, int size, bool bold) {
    return DialogKit::Text(go, text, size, DialogKit::TEXT_COLOR, bold);
}

// Lays out the dialog and hands its parts to the component. The season and remaining-days labels
// start empty and the covers as plain coloured squares; Setup fills them in.
GameObject* BuildDialog(engine::Transform* parent) {
    GameObject* root = Root("DialogCrossPromo", parent);
    auto* dialog = root->AddComponent<DialogCrossPromo>();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Two inherited fields, both pointing at the one group on the root.
    dialog->canvasGroup = group;
    dialog->_canvasGroup = group;
    Dim(root->transform(), 0.6f);
    GameObject* holder = Centered("Holder", root->transform(), {900, 1100}, {0, 0});
    Panel(holder, Color::FromBytes(36, 28, 58));
    dialog->_holder = holder->transform();
    for (int i = 0; i < COVER_SLOTS; ++i) {
        // The centres fall at x = -270, 0 and 270; with covers 240 wide that leaves gaps of 30.
        GameObject* cover =
            Centered("Cover" + std::to_string(i), holder->transform(), {240, 240}, {-270.0f + 270.0f * i, 260});
        dialog->_songCovers.push_back(Fill(cover, Color::FromBytes(90, 70, 130)));
    }
    engine::Label* season = Text(Centered("Season", holder->transform(), {820, 180}, {10, 20}), "", 52, true);
    season->wrap = true;
    dialog->_txtSeason = season;
    dialog->_txtRemain = Text(Centered("Remain", holder->transform(), {820, 70}, {0, -110}), "", 38, false);
    GameObject* get = Centered("ButtonGetItNow", holder->transform(), {560, 130}, {0, -300});
    Panel(get, Color::FromBytes(255, 170, 40));
    auto* getButton = get->AddComponent<engine::Button>();
    engine::Label* getText = Text(Centered("Text", get->transform(), {560, 130}, {0, 0}), "GET IT NOW", 46, true);
    getText->color = Color::FromBytes(36, 28, 58);
    dialog->_btnGetItNow = getButton;
    GameObject* close = Centered("ButtonClose", holder->transform(), {90, 90}, {380, 480});
    Panel(close, Color::FromBytes(64, 70, 98));
    dialog->_btnClose = close->AddComponent<engine::Button>();
    Text(Centered("Text", close->transform(), {90, 90}, {0, 0}), "X", 44, true);
    getButton->onClick.AddListener(DialogKit::Call(dialog, &DialogCrossPromo::OnTouchGetItNow));
    dialog->_btnClose->onClick.AddListener(DialogKit::Call(dialog, &DialogCrossPromo::OnTouchClose));
    return root;
}

}  // namespace

void DialogCrossPromo::RegisterTemplate() {
    engine::Templates::Register(std::string(UIDialogManager::DIALOG_PREFAB_LOCATION) + "DialogCrossPromo", BuildDialog);
}

void DialogCrossPromo::ResetStatics() {
    Cache() = CoverCache{};
}

// Each link is taken only if it is present and a string; otherwise the member keeps the value it
// had.
void DialogCrossPromo::Awake() {
    // The promoted game's store links are settings.
    if (const auto settings = engine::Resources::LoadJson(SETTINGS_PATH); settings && settings->is_object()) {
        if (settings->contains("playStoreLink") && (*settings)["playStoreLink"].is_string())
            _playStoreLink = (*settings)["playStoreLink"].get<std::string>();
        if (settings->contains("appStoreLink") && (*settings)["appStoreLink"].is_string())
            _appStoreLink = (*settings)["appStoreLink"].get<std::string>();
    }
}

void DialogCrossPromo::Reload() {
    const std::optional<RC_TourPassData> season = CurrentSeason();
    if (!season) return;
    CoverCache& cache = Cache();
    // The same season asked again: its covers are there or on their way.
    if (cache.season == season->Name && cache.urls == season->CoverUrls && !cache.byIndex.empty()) return;
    // Also reached when the season's name is the same but its address list has changed, which
    // counts as a new set of covers.
    cache.season = season->Name;
    cache.urls = season->CoverUrls;
    // One null slot for each address, made before the downloads start, so that a callback can
    // write to its own index in whatever order the results come.
    cache.byIndex.assign(season->CoverUrls.size(), nullptr);
    const uint64_t generation = ++cache.generation;
    NetAssetDriver* driver = NetAssetDriver::Instance();
    if (!driver) return;
    for (size_t i = 0; i < season->CoverUrls.size(); ++i) {
        const std::string& url = season->CoverUrls[i];
        // The slot of an empty address stays null, so the later covers keep their indexes.
        if (url.empty()) continue;
        // The generation and the index are captured by value, because the callback may run after
        // this call has returned. It looks the cache up again and doesn't touch a dialog, so none
        // needs to be open.
        driver->DownloadSprite(url, [generation, i](const engine::SpritePtr& sprite) {
            CoverCache& c = Cache();
            if (c.generation != generation || !sprite || i >= c.byIndex.size()) return;
            c.byIndex[i] = sprite;
        });
    }
}

// Leaves out the null slots, so positions close up: with slot 0 still empty and slots 1 and 2
// filled, the result holds two sprites, and Setup puts them in the first and second images.
std::vector<engine::SpritePtr> DialogCrossPromo::SpriteCovers() {
    std::vector<engine::SpritePtr> out;
    for (const auto& sprite : Cache().byIndex)
        if (sprite) out.push_back(sprite);
    return out;
}

std::string DialogCrossPromo::SeasonText(const std::optional<RC_TourPassData>& season) {
    if (!season) return "THE NEW SEASON\nIS COMING!";
    return "THE " + season->Name + " SEASON\nIS NOW OPEN";
}

// Anything up to 1 reads as one day: 5 gives "5 DAYS REMAIN", while 1, 0 and negative counts all
// give "1 DAY REMAIN".
std::string DialogCrossPromo::RemainText(int32_t days) {
    return days > 1 ? std::to_string(days) + " DAYS REMAIN" : "1 DAY REMAIN";
}

// The contents are set before the pop-in starts, so the dialog doesn't animate with empty labels.
void DialogCrossPromo::Shown() {
    Setup();
    PopIn();
}

// Can run again on the same dialog. Covers beyond the number of images are ignored, and images
// without a cover keep what they show.
void DialogCrossPromo::Setup() {
    const std::vector<engine::SpritePtr> covers = SpriteCovers();
    if (!covers.empty())
        for (size_t i = 0; i < _songCovers.size() && i < covers.size(); ++i)
            if (engine::Image* image = _songCovers[i].get()) {
                image->sprite = covers[i];
                // White replaces the placeholder's purple, which would otherwise tint the cover.
                image->color = {1, 1, 1, 1};
            }
    const std::optional<RC_TourPassData> season = CurrentSeason();
    if (engine::Label* l = _txtSeason.get()) l->SetText(SeasonText(season));
    engine::Label* remain = _txtRemain.get();
    if (!remain) return;
    // Without a season or an end date there is nothing to count, so the label is hidden rather
    // than left with an old text.
    if (!season || !season->EndAt) {
        remain->gameObject()->SetActive(false);
        return;
    }
    // An earlier Setup may have hidden the label.
    remain->gameObject()->SetActive(true);
    // Both dates in UTC: the end is read as a local clock reading.
    remain->SetText(RemainText(UtcTime::FindDiffDays(UtcTime::Now(), season->EndAt->ToUniversalTime())));
}

// The click and the analytics event come before the store is opened, and the dialog stays open
// behind it.
void DialogCrossPromo::OnTouchGetItNow() {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    ShellAnalytics::Get().Event("touch_get_it_now");
    OpenStore();
}

void DialogCrossPromo::OpenStore() {
    engine::UrlOpener::OpenURL(_playStoreLink);
}

// The click needs the audio manager, but the fade-out and close go ahead without it.
void DialogCrossPromo::OnTouchClose() {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    FadeOutAndClose(CLOSE_FADE);
}

void DialogCrossPromo::OnKeyBack() {
    OnTouchClose();
}
