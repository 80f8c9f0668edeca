#include "screens/home/ScreenSongList.h"

#include "common/InGameMessageType.h"
#include "content/services/MyConfigManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongListView.h"
#include "screens/songlist/SongList_Filter.h"
#include "shell/PlayerMe.h"

using namespace engine;

namespace {

RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = AsRectTransform(go->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Button* TabButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& text) {
    RectTransform* rt = MakeRect(name, parent, pos, size);
    rt->gameObject()->AddComponent<Image>();
    Label* l = MakeRect("Text", rt, {0, 0}, size)->gameObject()->AddComponent<Label>();
    l->SetText(text);
    l->alignment = TextAnchor::MiddleCenter;
    return rt->gameObject()->AddComponent<Button>();
}

}  // namespace

ScreenSongList* ScreenSongList::Build(Transform* parent, Vector2 size, SongSource source) {
    RectTransform* root = MakeRect("ScreenSongList", parent, {0, 0}, size);
    auto* self = root->gameObject()->AddComponent<ScreenSongList>();
    self->_source = std::move(source);
    const float headerH = 100;
    RectTransform* header = MakeRect("Header", root, {0, size.y - headerH}, {size.x, headerH});
    header->gameObject()->AddComponent<Image>()->color = {0.1f, 0.09f, 0.16f, 1};
    self->_btnStandard = TabButton("TabStandard", header, {10, 10}, {size.x / 2 - 15, headerH - 20}, "SONGS");
    self->_btnDeluxe = TabButton("TabDeluxe", header, {size.x / 2 + 5, 10}, {size.x / 2 - 15, headerH - 20}, "DELUXE");
    self->_btnStandard->onClick.AddListener([self] { self->SwitchTab(Tab::Standard); });
    self->_btnDeluxe->onClick.AddListener([self] { self->SwitchTab(Tab::Deluxe); });
    self->_standardSongListView = SongListView::Build(root, {0, 0}, {size.x, size.y - headerH}, "StandardList", true);
    self->_deluxeSongListView = SongListView::Build(root, {0, 0}, {size.x, size.y - headerH}, "DeluxeList", true);
    self->SwitchTab(Tab::Standard);
    return self;
}

void ScreenSongList::Start() {
    // The rows' prizes and the favourites filter read the player records.
    if (!SongListView::HasPrizeLookup())
        SongListView::SetPrizeLookup([](int32_t songId) {
            PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
            const SongStatModel* stat = me ? me->FindSongStat(songId) : nullptr;
            return stat ? stat->prize : Prize::Star_0;
        });
    for (SongListView* list : {_standardSongListView.get(), _deluxeSongListView.get()}) {
        if (!list || !list->Filter()) continue;
        list->Filter()->favoriteSongs = [] {
            PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
            return me && me->Model() ? me->Model()->favoriteSongs : std::vector<int32_t>{};
        };
        list->onToggleFavorite = [](int32_t songId, bool isOn) {
            if (PlayerMe::IsInstanceValid()) PlayerMe::Instance()->FavoriteSong(songId, isOn);
        };
    }
    Messenger::AddListener(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_VIEW, this,
                           [this](const std::any&) { OnRemakeSongList(); });
    OnRemakeSongList();
    SetupNotify();
}

void ScreenSongList::OnDestroy() {
    Messenger::RemoveListeners(this);
}

void ScreenSongList::OnRemakeSongList() {
    std::vector<std::shared_ptr<CfgSong>> songs;
    if (_source) {
        songs = _source();
    } else if (MyConfigManager* config = MyConfigManager::Instance()) {
        songs = config->AvailableSongListWithoutTutorial();
    }
    std::vector<std::shared_ptr<CfgSong>> standard, deluxe;
    for (auto& s : songs) {
        if (!s) continue;
        (s->IsDeluxe ? deluxe : standard).push_back(s);
    }
    if (auto* list = _standardSongListView.get()) {
        SongListView::Data req(std::move(standard), true);
        req.showCrossPromo = false;
        list->Show(std::move(req));
    }
    if (auto* list = _deluxeSongListView.get()) list->Show(SongListView::Data(std::move(deluxe), true));
}

void ScreenSongList::SetupNotify() {
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    if (!me || !me->Model()) return;
    std::vector<std::shared_ptr<CfgSong>> songs;
    if (_source)
        songs = _source();
    else if (MyConfigManager* config = MyConfigManager::Instance())
        songs = config->AvailableSongListWithoutTutorial();
    NewReleaseMarks marks = NewReleaseMarks::Decide(songs, me->LastSongIds(), me->GetNewSongNotifyType(),
                                                    [me](int32_t id) { return me->FindSongStat(id) != nullptr; });
    if (marks.lastSongIdsChanged) me->SetLastSongIds(marks.lastSongIds);
    if (marks.storedType != me->GetNewSongNotifyType()) me->SetNewSongNotifyType(marks.storedType);
    auto mark = [](SongListView* list, bool on, bool standard) {
        if (!list || !list->Filter()) return;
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

void ScreenSongList::SwitchTab(Tab tab) {
    if (tab != _tab) {
        // The preview of the list left behind stops.
        if (SongListView* old = CurrentList())
            if (auto* p = old->Preview()) p->StopAll();
    }
    _tab = tab;
    if (auto* l = _standardSongListView.get()) l->gameObject()->SetActive(tab == Tab::Standard);
    if (auto* l = _deluxeSongListView.get()) l->gameObject()->SetActive(tab == Tab::Deluxe);
    UpdateTabLooks();
}

void ScreenSongList::UpdateTabLooks() {
    const Color on{0.85f, 0.35f, 0.55f, 1}, off{0.25f, 0.24f, 0.33f, 1};
    if (auto* b = _btnStandard.get())
        if (auto* img = b->GetComponent<Image>()) img->color = _tab == Tab::Standard ? on : off;
    if (auto* b = _btnDeluxe.get())
        if (auto* img = b->GetComponent<Image>()) img->color = _tab == Tab::Deluxe ? on : off;
}
