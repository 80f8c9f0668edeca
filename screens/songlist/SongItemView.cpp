#include "screens/songlist/SongItemView.h"

#include "content/services/EmbedSongAvatarLoader.h"
#include "content/services/SongCoverManager2.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "shell/PlayerMe.h"
#include "shell/UIAudioManager.h"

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

// A sound wave of WAVE_BARS bars that the spectrum scales up from their bottom edge.
SpectrumVis* MakeWave(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    RectTransform* wave = MakeRect(name, parent, pos, size);
    auto* vis = wave->gameObject()->AddComponent<SpectrumVis>();
    vis->isUIImage = true;
    vis->sizePower = 40.0f;
    vis->sizePowerMin = 0.2f;
    vis->sizePowerMax = 1.0f;
    const float step = size.x / SongItemView::WAVE_BARS;
    for (int i = 0; i < SongItemView::WAVE_BARS; ++i) {
        RectTransform* bar = MakeRect("Bar" + std::to_string(i), wave, {i * step, 0}, {step * 0.6f, size.y});
        bar->gameObject()->AddComponent<Image>();
        vis->cubes.push_back(bar);
    }
    wave->gameObject()->SetActive(false);
    return vis;
}

}  // namespace

Color SongItemView::SoundWaveColor(const CfgSong& song) {
    if (song.IsTutorial) return Color::FromBytes(48, 176, 98);
    switch (song.Difficulty) {
        case Difficulty::Normal:
            return Color::FromBytes(15, 146, 232);
        case Difficulty::Hard:
            return Color::FromBytes(166, 91, 11);
        case Difficulty::Extreme:
            return Color::FromBytes(209, 48, 35);
        default:
            return Color::white();
    }
}

void SongItemView::ParseSoundWaveColor() {
    if (!_data || !_data->songCfg) return;
    Color c = SoundWaveColor(*_data->songCfg);
    c.a = 1;
    for (SpectrumVis* wave : {_soundWave.get(), _loadingSoundWave.get()})
        if (wave) wave->UpdateColor(c);
}

void SongItemView::OnSoundWave() {
    if (SpectrumVis* wave = _soundWave.get(); wave && _data && _data->songCfg) wave->gameObject()->SetActive(true);
}

void SongItemView::OffSoundWave() {
    for (SpectrumVis* wave : {_soundWave.get(), _loadingSoundWave.get()})
        if (wave) wave->gameObject()->SetActive(false);
}

bool SongItemView::IsFavorite() const {
    if (!_data || !PlayerMe::IsInstanceValid()) return false;
    const PlayerModel* model = PlayerMe::Instance()->Model();
    return model && model->IsMyFavoriteSong(_data->SongId());
}

void SongItemView::OnToggleFavorite(bool value) {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    if (_data && _data->onToggleFavorite) _data->onToggleFavorite(_data->SongId(), value);
    Toggle* toggle = _toggleFavorite.get();
    if (!value || !toggle) return;
    // Switched on: the toggle pops.
    if (_tweenScale) _tweenScale->Kill(true);
    toggle->transform()->SetLocalScale({FAVORITE_POP_SCALE, FAVORITE_POP_SCALE, 1});
    _tweenScale = Tweens::Scale(toggle->transform(), Vector3{1, 1, 1}, FAVORITE_POP_TIME);
    _tweenScale->SetEase(Ease::OutBack);
}

void SongItemView::OnDisable() {
    // A row is set up again before it is reused.
    isDirty = true;
    if (_tweenScale) _tweenScale->Kill(true);
    _tweenScale = nullptr;
}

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
    view->_tutorialTargetPlayButton = play;
    MakeLabel("Text", play, {8, 14}, {70, 30}, 20)->SetText("PLAY");
    view->_soundWave = MakeWave("SoundWave", row, {width - 290, 20}, {110, 40});
    view->_loadingSoundWave = MakeWave("LoadingSoundWave", row, {width - 290, 20}, {110, 16});
    RectTransform* favorite = MakeRect("ToggleFavorite", row, {width - 230, 70}, {44, 44});
    favorite->SetPivot({0.5f, 0.5f});
    favorite->SetAnchoredPosition({width - 208, 92});
    favorite->gameObject()->AddComponent<Image>()->color = {0.3f, 0.28f, 0.4f, 1};
    auto* toggle = favorite->gameObject()->AddComponent<Toggle>();
    RectTransform* heart = MakeRect("On", favorite, {8, 8}, {28, 28});
    auto* heartImage = heart->gameObject()->AddComponent<Image>();
    heartImage->color = {0.95f, 0.3f, 0.45f, 1};
    toggle->graphic = heartImage;
    // The graphic is set after the toggle was enabled: draw its off look now.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOnWithoutNotify(false);
    view->_toggleFavorite = toggle;
    view->BindButtons();
    return row->gameObject();
}

void SongItemView::BindButtons() {
    if (Button* b = _btnPlay.get()) b->onClick.AddListener([this] { OnClickPlay(); });
    if (Button* b = _btnPreview.get()) b->onClick.AddListener([this] { OnClickPlayShort(); });
    if (Toggle* t = _toggleFavorite.get()) t->onValueChanged.AddListener([this](bool on) { OnToggleFavorite(on); });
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
    isDirty = false;
    if (Label* l = _txtSongName.get()) l->SetText(_data->songCfg->SongName);
    if (Label* l = _txtSinger.get()) l->SetText(_data->songCfg->Singer);
    UpdateSongState();
    ParseSoundWaveColor();
    if (Label* l = _txtLabel.get()) {
        const std::string text = LabelText(_data->songCfg->Label);
        l->SetText(text);
        l->gameObject()->SetActive(!text.empty());
    }
}

void SongItemView::UpdateSongState() {
    if (!_data) return;
    if (Label* l = _txtPrize.get()) l->SetText(PrizeText(_data->reachedPrize));
    if (Toggle* t = _toggleFavorite.get()) t->SetIsOnWithoutNotify(IsFavorite());
}

void SongItemView::SetPreviewLook(PreviewLook look) {
    _previewLook = look;
    // Stopped: no wave; fetching: the loading wave; playing: the playing wave.
    OffSoundWave();
    if (look == PreviewLook::Fetching) {
        if (SpectrumVis* wave = _loadingSoundWave.get()) wave->gameObject()->SetActive(true);
    } else if (look == PreviewLook::Playing) {
        OnSoundWave();
    }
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
