/*
 * Builds the home screen's header and two song lists in code, fills the lists from the song source
 * and keeps them up to date. Build only makes the objects; Start connects them to the player
 * records and the messenger, and Songs() is read again at each fill. Rebuilds pass through OnShow,
 * which does nothing unless this screen was never shown or the process-wide dirty flag is set.
 * Catalogue updates and newly collected songs raise that flag. SwitchTab keeps the screen's own
 * tab, the process-wide last tab and the sliding container in step, so a tab change should go
 * through it.
 */
#include "screens/home/ScreenSongList.h"

#include "common/GameStaticFlag.h"
#include "common/InGameMessageType.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/QX_RC_Controller.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/dialogs/HomeDialogs.h"
#include "screens/home/SongList_Tab.h"
#include "screens/kit/DialogKit.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongListView.h"
#include "screens/songlist/SongList_Filter.h"
#include "shell/PlayerMe.h"
#include "shell/TutorialManager.h"

using namespace engine;

namespace {

// Both statics outlive a screen, so they go back to true whenever the registrar runs its resets.
const ResetRegistrar kResetScreenSongList([] { ScreenSongList::ResetStatics(); });

// The home tooltips start this long after the screen's first show.
constexpr float TUTORIAL_DELAY = 0.15f;
// The tab of the last played song is chosen this long after the screen is made.
constexpr float INITIAL_TAB_DELAY = 0.1f;

// Positions count from the parent's lower left corner with y upwards, which is why the header is
// placed at size.y - headerH.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return DialogKit::Rect(DialogKit::Corner(name, parent, pos, size));
}

// Serves the header's end buttons as well as the tabs. The Image gets no colour here:
// UpdateTabLooks finds it on the button and paints it.
Button* TabButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text) {
    RectTransform* rt = MakeRect(name, parent, pos, size);
    rt->gameObject()->AddComponent<Image>();
    Label* l = MakeRect("Text", rt, {0, 0}, size)->gameObject()->AddComponent<Label>();
    l->SetText(text);
    l->alignment = TextAnchor::MiddleCenter;
    return rt->gameObject()->AddComponent<Button>();
}

// Only with the remote configuration's controller, cross promotion enabled and a current season.
bool IsCrossPromoOn() {
    // Read anew at each fill of the lists, so a season that starts or ends shows up at the next
    // rebuild and not before.
    if (!QX_RC_Controller::IsInstanceValid()) return false;
    QX_RC_Controller* rc = QX_RC_Controller::Instance();
    return rc && rc->IsEnableCrossPromotion() && rc->FindCurrentTourPassInfo().has_value();
}

}  // namespace

// Start reads showOnStart and _tutorial is read after it, so a caller that wants other values sets
// them on the returned screen before then. An empty source makes Songs() use the catalogue.
ScreenSongList* ScreenSongList::Build(Transform* parent, Vector2 size, SongSource source) {
    RectTransform* root = MakeRect("ScreenSongList", parent, {0, 0}, size);
    auto* self = root->gameObject()->AddComponent<ScreenSongList>();
    self->_source = std::move(source);
    const float headerH = 100;
    RectTransform* header = MakeRect("Header", root, {0, size.y - headerH}, {size.x, headerH});
    header->gameObject()->AddComponent<Image>()->color = {0.1f, 0.09f, 0.16f, 1};
    // The profile and settings buttons at the two ends, the tabs between them.
    const float side = headerH - 20;
    // The 50 is five gaps of 10. With a width of 1080, side is 80 and tabW is (1080 - 160 - 50) /
    // 2 = 435: profile 10 to 90, standard 100 to 535, deluxe 545 to 980, settings 990 to 1070.
    const float tabW = (size.x - 2 * side - 50) / 2;
    self->_btnProfile = TabButton("ButtonProfile", header, {10, 10}, {side, side}, "ME");
    self->_btnStandard = TabButton("TabStandard", header, {side + 20, 10}, {tabW, side}, "SONGS");
    self->_btnDeluxe = TabButton("TabDeluxe", header, {side + 30 + tabW, 10}, {tabW, side}, "DELUXE");
    self->_btnSettings = TabButton("ButtonSettings", header, {size.x - side - 10, 10}, {side, side}, "SET");
    self->_btnProfile->onClick.AddListener([] { HomeDialogs::OpenProfile(); });
    self->_btnSettings->onClick.AddListener([] { HomeDialogs::OpenSettings(); });
    // The tab listeners hold self as a bare pointer; the buttons stand under the screen's own
    // object.
    self->_btnStandard->onClick.AddListener([self] { self->SwitchTab(Tab::Standard); });
    self->_btnDeluxe->onClick.AddListener([self] { self->SwitchTab(Tab::Deluxe); });
    // The two lists side by side in one container that slides between them.
    const Vector2 listSize{size.x, size.y - headerH};
    // Twice the screen's width: the standard list fills the left half and the deluxe list the
    // right. The deluxe list's x offset and tabs->listWidth must stay equal, or the slide stops
    // beside the list.
    RectTransform* container = MakeRect("SongListContainer", root, {0, 0}, {2 * size.x, listSize.y});
    self->_standardSongListView = SongListView::Build(container, {0, 0}, listSize, "StandardList", true);
    self->_deluxeSongListView = SongListView::Build(container, {size.x, 0}, listSize, "DeluxeList", true);
    auto* tabs = root->gameObject()->AddComponent<SongList_Tab>();
    tabs->listWidth = size.x;
    tabs->_songListContainer = container;
    tabs->_standardSongList = self->_standardSongListView->gameObject()->AddComponent<CanvasGroup>();
    tabs->_deluxeSongList = self->_deluxeSongListView->gameObject()->AddComponent<CanvasGroup>();
    // Matches the initial _tab, Standard; the first SwitchTab call sets both alphas again.
    tabs->_deluxeSongList->alpha = 0;
    // The highlight under the tabs and the selected looks of the two tabs.
    RectTransform* standardAnchor = MakeRect("LightStandard", header, {side + 20, 2}, {tabW, 8});
    // The two anchors draw nothing. SetTab reads their positions as the highlight's goals, so they
    // share its size and pivot, and an anchor must move along with its tab.
    RectTransform* deluxeAnchor = MakeRect("LightDeluxe", header, {side + 30 + tabW, 2}, {tabW, 8});
    RectTransform* light = MakeRect("TabLight", header, {side + 20, 2}, {tabW, 8});
    tabs->_imglightEffect = light->gameObject()->AddComponent<Image>();
    tabs->_standardLightColor = {1.0f, 0.55f, 0.75f, 1};
    tabs->_deluxeLightColor = {1.0f, 0.8f, 0.3f, 1};
    tabs->_imglightEffect->color = tabs->_standardLightColor;
    tabs->_standardLightPosition = standardAnchor;
    tabs->_deluxeLightPosition = deluxeAnchor;
    // A faint white layer over a tab's face, whose group alpha SetTab fades between 0 and 1.
    // Sibling index 0 puts it before the caption made earlier, and without raycasts it leaves
    // touches to the button.
    auto selectedLook = [](Button* button, float alpha) {
        RectTransform* look =
            MakeRect("Selected", button->transform(), {0, 0}, AsRectTransform(button->transform())->rect().size());
        look->transform()->SetSiblingIndex(0);
        Image* image = look->gameObject()->AddComponent<Image>();
        image->color = {1, 1, 1, 0.12f};
        image->raycastTarget = false;
        auto* group = look->gameObject()->AddComponent<CanvasGroup>();
        group->alpha = alpha;
        return group;
    };
    tabs->_standardTabSeleted = selectedLook(self->_btnStandard.get(), 1);
    tabs->_deluxeTabSeleted = selectedLook(self->_btnDeluxe.get(), 0);
    self->_tabs = tabs;
    // Needs the buttons assigned above, as it skips those that are missing.
    self->UpdateTabLooks();
    return self;
}

// Connects the lists before the first fill, so that rows and filters can already ask for prizes
// and favourites. The prize lookup is shared by all list views and is set only when none is there,
// so one installed earlier stays.
void ScreenSongList::Start() {
    // The rows' prizes and the favourites filter read the player records.
    if (!SongListView::HasPrizeLookup())
        SongListView::SetPrizeLookup([](int32_t songId) {
            // The player records are looked up at each call and not captured, so the lookup may
            // outlive this screen. No records or no entry for the song count as Star_0.
            PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
            const SongStatModel* stat = me ? me->FindSongStat(songId) : nullptr;
            return stat ? stat->prize : Prize::Star_0;
        });
    for (SongListView* list : {_standardSongListView.get(), _deluxeSongListView.get()}) {
        // A list without a filter gets neither the favourites source nor the handler for its
        // favourite toggle.
        if (!list || !list->Filter()) continue;
        list->Filter()->favoriteSongs = [] {
            PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
            return me && me->Model() ? me->Model()->favoriteSongs : std::vector<int32_t>{};
        };
        list->onToggleFavorite = [](int32_t songId, bool isOn) {
            if (PlayerMe::IsInstanceValid()) PlayerMe::Instance()->FavoriteSong(songId, isOn);
        };
    }
    // Registered under this as the key, which OnDestroy uses to remove both listeners; the
    // callbacks hold a bare this.
    Messenger::AddListener(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_VIEW, this,
                           [this](const std::any&) { RemakeSongList(); });
    Messenger::AddListener(InGameMessageType::GOT_NEW_SONG, this, [this](const std::any&) { OnGotNewSong(); });
    // The tab of the last played song, when it is still in the catalogue; else the last chosen.
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    if (me && me->Model() && me->Model()->lastPlayedSong > 0) {
        const int32_t last = me->Model()->lastPlayedSong;
        for (const auto& song : Songs())
            if (song && song->ID == last) {
                // If the last song is 57 and it is deluxe, the flag turns false and the timer
                // below opens the deluxe tab. A song that is no longer listed leaves the flag as
                // the last SwitchTab set it.
                _isStandardTab = !song->IsDeluxe;
                break;
            }
    }
    // The flag is read when the timer fires. SwitchTab writes it too, so a tab touched during the
    // delay is kept and not switched back.
    Timers::Set(this, INITIAL_TAB_DELAY, this, "initial-tab",
                [this] { SwitchTab(_isStandardTab ? Tab::Standard : Tab::Deluxe); });
    if (showOnStart) OnShow({});
    SetupNotify();
}

void ScreenSongList::OnDestroy() {
    // Without this a later message would call into a destroyed screen.
    Messenger::RemoveListeners(this);
}

// A given source wins even when it returns no songs; the catalogue is asked only if no source was
// set.
std::vector<std::shared_ptr<CfgSong>> ScreenSongList::Songs() const {
    if (_source) return _source();
    if (MyConfigManager* config = MyConfigManager::Instance()) return config->AvailableSongListWithoutTutorial();
    return {};
}

void ScreenSongList::OnShow(const std::any&) {
    // The dirty flag belongs to the process and the first-show flag to this screen, so a new
    // screen fills its lists even when nothing has changed.
    if (!_isDirty && !_isFirstShow) return;
    const bool firstShow = _isFirstShow;
    // Cleared before the fill, so a SetDirty that comes during it still counts for the next show.
    _isDirty = false;
    _isFirstShow = false;
    ShowSongList(!GameStaticFlag::IsOfflineMode);
    if (firstShow)
        Timers::Set(this, TUTORIAL_DELAY, this, "tutorial",
                    [this] { C_TutorialHandOff(CancellationToken(this)).Forget(); });
}

// Splits the songs by their deluxe flag, keeping the source's order within each list and dropping
// null entries. Both lists are shown even when their share is empty, so songs removed from the
// catalogue do not linger.
void ScreenSongList::ShowSongList(bool scrollToLastPos) {
    std::vector<std::shared_ptr<CfgSong>> standard, deluxe;
    for (auto& s : Songs()) {
        if (!s) continue;
        (s->IsDeluxe ? deluxe : standard).push_back(s);
    }
    // Asked once, so both lists get the same answer.
    const bool crossPromo = IsCrossPromoOn();
    auto request = [&](std::vector<std::shared_ptr<CfgSong>> records) {
        SongListView::Data req(std::move(records), true);
        req.scrollToLastPos = scrollToLastPos;
        req.showCrossPromo = crossPromo;
        return req;
    };
    if (auto* list = _standardSongListView.get()) list->Show(request(std::move(standard)));
    if (auto* list = _deluxeSongListView.get()) list->Show(request(std::move(deluxe)));
}

void ScreenSongList::RemakeSongList() {
    SetDirty();
    SongListView* standard = _standardSongListView.get();
    // Only the standard list's progress is looked at. With no standard list, or a finished one,
    // the rebuild happens at once; otherwise it waits for the completion callback.
    if (!standard || standard->IsCompletedShow()) {
        OnShow({});
        return;
    }
    // A second update before the build ends replaces this action: the rebuild runs once.
    WeakRef<ScreenSongList> self(this);
    standard->OnCompletedShow = [self] {
        if (ScreenSongList* screen = self.get()) {
            // Taken off before OnShow, which starts a new build whose end would otherwise run this
            // action again.
            if (SongListView* list = screen->_standardSongListView.get()) list->OnCompletedShow = nullptr;
            screen->OnShow({});
        }
    };
}

void ScreenSongList::OnGotNewSong() {
    // The refresh below leaves the flag set, so the next OnShow makes the full rebuild.
    SetDirty();
    if (auto* list = _standardSongListView.get()) list->RefreshAllSongData();
    if (auto* list = _deluxeSongListView.get()) list->RefreshAllSongData();
}

// Offers the home tooltips to the tutorial manager and, if it shows them, stops both lists from
// scrolling two frames later. The callback passed to ShowAtHome lets them scroll again.
Task<void> ScreenSongList::C_TutorialHandOff(CancellationToken /*life*/) {
    TutorialManager* tutorial = _tutorial.get();
    if (!tutorial) co_return;
    // Taken before the first co_await: the screen may be destroyed during the two frames, so it is
    // reached only through the weak reference afterwards.
    WeakRef<ScreenSongList> self(this);
    const bool shown = tutorial->ShowAtHome(false, [self] {
        if (ScreenSongList* screen = self.get()) screen->SetListsScrollable(true);
    });
    if (!shown) co_return;
    co_await DelayFrame(1);
    co_await DelayFrame(1);
    if (ScreenSongList* screen = self.get()) screen->SetListsScrollable(false);
}

void ScreenSongList::SetListsScrollable(bool on) {
    for (SongListView* list : {_standardSongListView.get(), _deluxeSongListView.get()})
        if (list)
            if (engine::ScrollRect* scroll = list->ScrollRect()) scroll->SetEnabled(on);
}

// Decides which lists get a new-release mark by comparing the songs with the stored ids and notify
// type, then writes back only what changed. Without player records no mark is touched.
void ScreenSongList::SetupNotify() {
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    if (!me || !me->Model()) return;
    const std::vector<std::shared_ptr<CfgSong>> songs = Songs();
    NewReleaseMarks marks = NewReleaseMarks::Decide(songs, me->LastSongIds(), me->GetNewSongNotifyType(),
                                                    [me](int32_t id) { return me->FindSongStat(id) != nullptr; });
    if (marks.lastSongIdsChanged) me->SetLastSongIds(marks.lastSongIds);
    if (marks.storedType != me->GetNewSongNotifyType()) me->SetNewSongNotifyType(marks.storedType);
    auto mark = [](SongListView* list, bool on, bool standard) {
        if (!list || !list->Filter()) return;
        // Reads the stored type again when it runs, as the other list's filter may have changed it
        // since. Each list thus applies its own step to the current value.
        list->Filter()->DisplayNotify(on, [standard] {
            if (!PlayerMe::IsInstanceValid()) return;
            PlayerMe* p = PlayerMe::Instance();
            p->SetNewSongNotifyType(standard ? NewReleaseMarks::AfterStandardFiltered(p->GetNewSongNotifyType())
                                             : NewReleaseMarks::AfterDeluxeFiltered(p->GetNewSongNotifyType()));
        });
    };
    mark(_standardSongListView.get(), marks.standard, true);
    mark(_deluxeSongListView.get(), marks.deluxe, false);
}

SongListView* ScreenSongList::CurrentList() const {
    return _tab == Tab::Standard ? _standardSongListView.get() : _deluxeSongListView.get();
}

// Also runs for the tab already open, as the initial-tab timer may ask for it: the preview then
// plays on, while the looks and the container are set again.
void ScreenSongList::SwitchTab(Tab tab) {
    if (tab != _tab) {
        // The preview of the list left behind stops.
        if (SongListView* old = CurrentList())
            if (auto* p = old->Preview()) p->StopAll();
    }
    // Must follow the preview stop above, since CurrentList() goes by _tab and would otherwise
    // return the list just opened.
    _tab = tab;
    _isStandardTab = tab == Tab::Standard;
    if (SongList_Tab* tabs = _tabs.get()) tabs->SetTab(_isStandardTab);
    UpdateTabLooks();
}

void ScreenSongList::UpdateTabLooks() {
    const Color on{0.85f, 0.35f, 0.55f, 1}, off{0.25f, 0.24f, 0.33f, 1};
    if (auto* b = _btnStandard.get())
        if (auto* img = b->GetComponent<Image>()) img->color = _tab == Tab::Standard ? on : off;
    if (auto* b = _btnDeluxe.get())
        if (auto* img = b->GetComponent<Image>()) img->color = _tab == Tab::Deluxe ? on : off;
    // The header's end buttons keep the unselected look (their white labels need a dark face).
    for (auto* b : {_btnProfile.get(), _btnSettings.get()})
        if (b)
            if (auto* img = b->GetComponent<Image>()) img->color = off;
}
