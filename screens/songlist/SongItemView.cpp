#include "screens/songlist/SongItemView.h"

#include "content/services/EmbedSongAvatarLoader.h"
#include "content/services/SongCoverManager2.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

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

Label* MakeLabel(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int fontSize) {
    Label* l = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Label>();
    l->fontSize = fontSize;
    return l;
}

}  // namespace

std::string SongItemView::PrizeText(Prize prize) {
    switch (prize) {
        case Prize::Star_0:
            return "";
        case Prize::Star_1:
            return "*";
        case Prize::Star_2:
            return "**";
        case Prize::Star_3:
            return "***";
        case Prize::Star_4:
            return "****";
        case Prize::Star_5:
            return "*****";
        case Prize::Gold:
            return "GOLD";
        case Prize::Platinum:
            return "PLATINUM";
        case Prize::Diamond:
            return "DIAMOND";
        case Prize::Diamond_Perfect:
            return "PERFECT";
    }
    return "";
}

std::string SongItemView::LabelText(Promotion label) {
    switch (label) {
        case Promotion::New:
            return "NEW";
        case Promotion::Hot:
            return "HOT";
        case Promotion::None:
            break;
    }
    return "";
}

GameObject* SongItemView::BuildRow(Transform* parent, float width) {
    RectTransform* row = MakeRect("SongItemView", parent, {0, 0}, {width, 120});
    Image* bg = row->gameObject()->AddComponent<Image>();
    bg->color = {0.13f, 0.12f, 0.2f, 1};
    auto* view = row->gameObject()->AddComponent<SongItemView>();
    Image* cover = MakeRect("Cover", row, {10, 10}, {100, 100})->gameObject()->AddComponent<Image>();
    cover->color = {0.3f, 0.3f, 0.45f, 1};
    view->_imgCover = cover;
    view->_txtSongName = MakeLabel("SongName", row, {120, 60}, {width - 300, 50}, 30);
    view->_txtSinger = MakeLabel("Singer", row, {120, 20}, {width - 300, 36}, 22);
    view->_txtPrize = MakeLabel("Prize", row, {width - 170, 80}, {160, 30}, 20);
    view->_txtLabel = MakeLabel("Label", row, {12, 84}, {60, 24}, 18);
    RectTransform* preview = MakeRect("BtnPreview", row, {width - 170, 15}, {70, 60});
    preview->gameObject()->AddComponent<Image>()->color = {0.25f, 0.25f, 0.35f, 1};
    view->_btnPreview = preview->gameObject()->AddComponent<Button>();
    view->_txtPreview = MakeLabel("Look", preview, {4, 14}, {62, 30}, 18);
    RectTransform* play = MakeRect("BtnPlay", row, {width - 90, 15}, {80, 60});
    play->gameObject()->AddComponent<Image>()->color = {0.2f, 0.6f, 0.35f, 1};
    view->_btnPlay = play->gameObject()->AddComponent<Button>();
    MakeLabel("Text", play, {8, 14}, {70, 30}, 20)->SetText("PLAY");
    view->BindButtons();
    return row->gameObject();
}

void SongItemView::BindButtons() {
    if (Button* b = _btnPlay.get()) b->onClick.AddListener([this] { OnClickPlay(); });
    if (Button* b = _btnPreview.get()) b->onClick.AddListener([this] { OnClickPlayShort(); });
}

void SongItemView::Setup(Data* data) {
    _data = data;
    isDirty = false;
    SetPreviewLook(PreviewLook::Idle);
    Refresh();
    LoadCover();
}

void SongItemView::LoadCover() {
    Image* cover = _imgCover.get();
    if (!cover || !_data || !_data->songCfg) return;
    cover->sprite = nullptr;  // a recycled row never shows the previous song's cover
    cover->color = {0.3f, 0.3f, 0.45f, 1};
    const int32_t wanted = _data->songCfg->ID;
    WeakRef<SongItemView> self(this);
    if (_data->songCfg->IsEmbedSong) {
        // An embedded song's cover comes with the app, in its avatar asset.
        if (EmbedSongAvatarLoader* loader = EmbedSongAvatarLoader::Instance())
            loader->LoadSong(_data->songCfg, {}, [self, wanted](std::shared_ptr<SongAvatarAsset> asset) {
                SongItemView* view = self.get();
                if (!view || !view->_data || view->_data->SongId() != wanted || !asset) return;
                if (Image* img = view->_imgCover.get()) {
                    img->sprite = asset->avatar;
                    img->color = {1, 1, 1, 1};
                }
            });
        return;
    }
    if (!SongCoverManager2::IsInstanceValid()) return;
    SongCoverManager2::Instance()->Download(
        _data->songCfg, false, gameObject(),
        [self, wanted](std::shared_ptr<CfgSong>, SongCoverManager2::TexturePtr, SongCoverManager2::SpritePtr sprite) {
            SongItemView* view = self.get();
            // The row may show another song by the time the cover arrives.
            if (!view || !view->_data || view->_data->SongId() != wanted) return;
            if (Image* img = view->_imgCover.get()) {
                img->sprite = sprite;
                img->color = {1, 1, 1, 1};
            }
        },
        true);
}

void SongItemView::Refresh() {
    if (!_data || !_data->songCfg) return;
    if (Label* l = _txtSongName.get()) l->SetText(_data->songCfg->SongName);
    if (Label* l = _txtSinger.get()) l->SetText(_data->songCfg->Singer);
    UpdateSongState();
    if (Label* l = _txtLabel.get()) {
        const std::string text = LabelText(_data->songCfg->Label);
        l->SetText(text);
        l->gameObject()->SetActive(!text.empty());
    }
}

void SongItemView::UpdateSongState() {
    if (!_data) return;
    if (Label* l = _txtPrize.get()) l->SetText(PrizeText(_data->reachedPrize));
}

void SongItemView::SetPreviewLook(PreviewLook look) {
    _previewLook = look;
    if (Label* l = _txtPreview.get())
        l->SetText(look == PreviewLook::Idle ? ">" : look == PreviewLook::Fetching ? "..." : "||");
}

void SongItemView::OnClickPlay() {
    if (_data && _data->onClickPlay) _data->onClickPlay(*this);
}

void SongItemView::OnClickPlayShort() {
    if (!_data) return;
    if (_previewLook == PreviewLook::Idle) {
        if (_data->onClickPlayShort) _data->onClickPlayShort(*this);
    } else if (_data->onClickStopShort) {
        _data->onClickStopShort(*this);
    }
}
