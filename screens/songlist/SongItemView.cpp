/*
 * Builds the object tree of a song row in code and draws a row model into it. BuildRow makes the
 * widgets once, stores weak references to them in the view and wires the buttons; Setup then
 * points the row at a model, redraws it, puts the preview into its stopped look and loads the
 * cover. Taps travel the other way, from a button through a handler here to a callback of the
 * current model. The preview player changes the row through SetPreviewLook, which compares the
 * wanted look with the stored one so that repeated calls don't restart animations. The model is a
 * plain pointer and must stay valid while the row shows it.
 */
#include "screens/songlist/SongItemView.h"

#include "base/ui/ImageSwitcher.h"
#include "base/ui/animations/AniLoopingTweens.h"
#include "common/GameStaticFlag.h"
#include "content/providers/EmbedSongAvatarLoader.h"
#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "screens/kit/DialogKit.h"
#include "screens/songlist/SongItemView_Collected.h"
#include "screens/widgets/FiveStarView.h"
#include "screens/widgets/PromotionView.h"
#include "screens/widgets/SongEditionView.h"
#include "screens/widgets/SongRowArt.h"
#include "screens/widgets/SongWidgets.h"
#include "screens/widgets/TextRunning.h"
#include "shell/PlayerMe.h"
#include "shell/UIAudioManager.h"

using namespace engine;

namespace {

// The fixed offsets in BuildRow are laid out for this height: the 100-high cover at y 10 leaves 10
// free above and below.
constexpr float ROW_HEIGHT = 120.0f;

// The position is that of the lower left corner, with y growing upward, until a caller changes the
// pivot. A caller that moves the pivot and wants the rect to stay in place has to set the anchored
// position again.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return DialogKit::Rect(DialogKit::Corner(name, parent, pos, size));
}

// Fills the parent, so it takes no position or size; callers inset it through the offsets.
RectTransform* Stretched(const std::string& name, Transform* parent) {
    return DialogKit::Rect(DialogKit::Root(name, parent));
}

// Images take no touches by default, so that decoration can't catch a tap meant for a button under
// it. The ones that carry a Button or Toggle turn raycastTarget back on afterwards.
Image* AddImage(RectTransform* rt, SpritePtr sprite, Color color = Color::white(), bool sliced = false) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    if (sliced) image->type = ImageType::Sliced;
    return image;
}

// Unlike AddImage this leaves raycastTarget alone, so callers whose label must not take touches
// clear it themselves.
Label* AddLabel(RectTransform* rt, int fontSize, TextAnchor alignment, bool bold = false) {
    auto* l = rt->gameObject()->AddComponent<Label>();
    l->fontSize = fontSize;
    l->alignment = alignment;
    l->bold = bold;
    return l;
}

// The order of the sprites matters, since users of the switcher pick by index: the play button,
// for one, is set with the number of a ButtonState.
ImageSwitcher* AddSwitcher(Image* image, const std::vector<SpritePtr>& sprites, SpritePtr fallback) {
    auto* switcher = image->gameObject()->AddComponent<ImageSwitcher>();
    switcher->_image = image;
    switcher->_sprites = sprites;
    switcher->_defaultSprite = std::move(fallback);
    return switcher;
}

// A marquee label inside a mask of its own size.
TextRunning* MakeMarquee(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int fontSize) {
    // The mask stands still and the text is its child, so text that moves is cut off at the mask's
    // edges. The returned component sits on the text object, not on the mask.
    RectTransform* mask = MakeRect(name + "Mask", parent, pos, size);
    mask->gameObject()->AddComponent<RectMask2D>();
    RectTransform* text = MakeRect(name, mask, {0, 0}, size);
    Label* label = AddLabel(text, fontSize, TextAnchor::MiddleLeft);
    label->raycastTarget = false;
    auto* marquee = text->gameObject()->AddComponent<TextRunning>();
    marquee->_text = label;
    return marquee;
}

// A sound wave of WAVE_BARS bars that the spectrum scales up from their bottom edge.
SpectrumVis* MakeWave(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    RectTransform* wave = MakeRect(name, parent, pos, size);
    auto* vis = wave->gameObject()->AddComponent<SpectrumVis>();
    vis->isUIImage = true;
    vis->sizePower = 40.0f;
    vis->sizePowerMin = 0.2f;
    vis->sizePowerMax = 1.0f;
    // Bars take 60% of their step: a 140-wide wave gives steps of 14, bars 8.4 wide and gaps of
    // 5.6.
    const float step = size.x / SongItemView::WAVE_BARS;
    for (int i = 0; i < SongItemView::WAVE_BARS; ++i) {
        RectTransform* bar = MakeRect("Bar" + std::to_string(i), wave, {i * step, 0}, {step * 0.6f, size.y});
        AddImage(bar, SongRowArt::Bar(), Color::white(), true)->pixelsPerUnitMultiplier = 0.5f;
        vis->cubes.push_back(bar);
    }
    // Waves start hidden; the preview looks switch them on.
    wave->gameObject()->SetActive(false);
    return vis;
}

// A round button of `size` at `pos` with a centred icon.
RectTransform* MakeRoundButton(const std::string& name, Transform* parent, Vector2 pos, float size, SpritePtr icon) {
    RectTransform* rt = MakeRect(name, parent, pos, {size, size});
    Image* disc = AddImage(rt, SongRowArt::Medal({20, 18, 32, 255}), Color{1, 1, 1, 0.8f});
    // The disc is the touch area, because the icon on top of it takes no touches.
    disc->raycastTarget = true;
    rt->gameObject()->AddComponent<Button>();
    // The icon is half the button: for size 50 it is 25 wide and starts at 12.5 on both axes.
    const float inner = size * 0.5f;
    AddImage(MakeRect("Icon", rt, {(size - inner) * 0.5f, (size - inner) * 0.5f}, {inner, inner}), std::move(icon));
    return rt;
}

// The pulse of the stop button while a preview plays.
const AnimatorControllerPtr& PlayingReviewController() {
    // Built on the first call and shared by all rows, so a change to this controller or its clip
    // would show on every one of them.
    static AnimatorControllerPtr controller = [] {
        auto clip = AnimationClip::Create(SongItemView::PLAYING_REVIEW_STATE, 0.8f, true);
        // The first and last scale are equal, so the pulse repeats without a jump.
        const std::vector<Keyframe> pulse{{0.0f, 0.92f}, {0.4f, 1.18f}, {0.8f, 0.92f}};
        clip->SetCurve("", AnimatedProperty::LocalScaleX, pulse);
        clip->SetCurve("", AnimatedProperty::LocalScaleY, pulse);
        auto c = AnimatorController::Create();
        c->AddState(SongItemView::PLAYING_REVIEW_STATE, clip);
        return c;
    }();
    return controller;
}

// One edition look over the whole row: its tab, and the prize name with its icon on a
// background, in a mask, over a glow (the splash), all of which only Gold and better show.
SongEditionView* BuildEdition(RectTransform* row, float width, bool deluxe) {
    // BuildRow makes both editions for a row and ParseSongEdition later shows one of them, so a
    // recycled row can change edition without building anything.
    RectTransform* rt = Stretched(deluxe ? "DeluxeView" : "StandardView", row);
    auto* view = rt->gameObject()->AddComponent<SongEditionView>();
    view->_defaultSongTabColor = deluxe ? Color::FromBytes(50, 30, 70) : Color::FromBytes(34, 32, 54);
    RectTransform* tabRect = Stretched("SongTab", rt);
    tabRect->SetOffsetMin({0, 3});
    tabRect->SetOffsetMax({0, -3});
    Image* tab = AddImage(tabRect, SongRowArt::DefaultTab(), view->_defaultSongTabColor, true);
    view->_imgSongTab = AddSwitcher(tab, SongRowArt::EditionTabs(deluxe), SongRowArt::DefaultTab());

    // The same column as in BuildRow; the two expressions have to change together. The splash
    // starts 16 to the left of it and the mask 16 inside the splash, so the prize name begins
    // exactly on the column.
    const float column = width - 270;
    RectTransform* splashRect = MakeRect("Splash", rt, {column - 16, 0}, {200, ROW_HEIGHT});
    Image* splash = AddImage(splashRect, SongRowArt::EditionSplashes()[0]);
    view->_imgSplash = AddSwitcher(splash, SongRowArt::EditionSplashes(), nullptr);
    RectTransform* mask = MakeRect("MaskName", splashRect, {16, 0}, {176, 30});
    mask->SetPivot({0, 0.5f});
    mask->gameObject()->AddComponent<RectMask2D>();
    view->_rectMaskName = mask;
    RectTransform* background = MakeRect("Background", mask, {0, 0}, {120, 30});
    view->_rectBackground = background;
    view->_imgBackground = AddImage(background, SongRowArt::Pill({255, 255, 255, 255}), Color::white(), true);
    Image* icon = AddImage(MakeRect("Icon", background, {5, 3}, {24, 24}), SongRowArt::EditionIcons()[0]);
    view->_imgIcon = AddSwitcher(icon, SongRowArt::EditionIcons(), SongRowArt::EditionIcons()[0]);
    RectTransform* nameRect = Stretched("Name", background);
    // Leaves room for the icon, which ends at 5 + 24 = 29.
    nameRect->SetOffsetMin({30, 0});
    Label* name = AddLabel(nameRect, 16, TextAnchor::MiddleCenter, true);
    name->raycastTarget = false;
    view->_txtName = name;
    splashRect->gameObject()->SetActive(false);
    return view;
}

}  // namespace

std::string SongItemView::TitleOf(const CfgSong& song) {
    if (GameStaticFlag::IsShowingDebugConsole) return "[" + std::to_string(song.ID) + "]" + song.SongName;
    return song.SongName;
}

Color SongItemView::SoundWaveColor(const CfgSong& song) {
    // Tested before the difficulty, so a tutorial song of Hard difficulty is still green.
    if (song.IsTutorial) return Color::FromBytes(48, 176, 98);
    switch (song.Difficulty) {
        case Difficulty::Normal:
            return Color::FromBytes(15, 146, 232);
        case Difficulty::Hard:
            return Color::FromBytes(166, 91, 11);
        case Difficulty::Extreme:
            return Color::FromBytes(209, 48, 35);
        default:
            // Any difficulty without a colour of its own, such as None, gives white.
            return Color::white();
    }
}

// The edition views are made first so that the widgets added after them draw on top. The returned
// row has no model yet: until Setup is called its buttons reach no action and Index() gives -1.
GameObject* SongItemView::BuildRow(Transform* parent, float width) {
    RectTransform* row = MakeRect("SongItemView", parent, {0, 0}, {width, ROW_HEIGHT});
    auto* view = row->gameObject()->AddComponent<SongItemView>();
    view->_standardView = BuildEdition(row, width, false);
    view->_deluxeView = BuildEdition(row, width, true);

    // Cover, with the preview buttons over it.
    RectTransform* cover = MakeRect("Avatar", row, {10, 10}, {100, 100});
    view->_imgAvatar = SongWidgets::BuildAvatar(cover->gameObject());
    RectTransform* preview = MakeRect("Preview", row, {10, 10}, {100, 100});
    // Pivot on the right edge's middle: what the preview tooltip stands beside.
    preview->SetPivot({1, 0.5f});
    // The rect covers x 10 to 110 and y 10 to 110. With the pivot on the middle of its right edge,
    // {110, 60} keeps it exactly over the cover.
    preview->SetAnchoredPosition({110, 60});
    view->_btnPreview = preview;
    // Play and stop lie on the same spot, centred in the preview area: (100 - 50) / 2 = 25. The
    // looks must therefore show one and hide the other.
    RectTransform* playShort = MakeRoundButton("BtnPlayShort", preview, {25, 25}, 50, SongRowArt::PlayIcon());
    RectTransform* stopShort = MakeRoundButton("BtnStopShort", preview, {25, 25}, 50, SongRowArt::StopIcon());
    view->_btnPlayShort = playShort;
    view->_btnStopShort = stopShort;
    RectTransform* spinner = MakeRect("LoadingReview", stopShort, {-9, -9}, {68, 68});
    // Centre pivot, so the ring turns around its own middle; {25, 25} is the centre of the 50-wide
    // button.
    spinner->SetPivot({0.5f, 0.5f});
    spinner->SetAnchoredPosition({25, 25});
    AddImage(spinner, SongRowArt::SpinnerRing());
    auto* rotate = spinner->gameObject()->AddComponent<AniRotate>();
    rotate->_duration = 1.0f;
    rotate->_repeat = -1;
    // A full turn, so one round ends where the next begins.
    rotate->_end = {0, 0, -360};
    rotate->_playInWakeUp = true;
    view->_imgLoadingReview = rotate;
    RectTransform* pulse = MakeRect("PlayingReview", stopShort, {0, 0}, {64, 64});
    pulse->SetPivot({0.5f, 0.5f});
    pulse->SetAnchoredPosition({25, 25});
    AddImage(pulse, SongRowArt::Glow({255, 255, 255, 150}));
    auto* animator = pulse->gameObject()->AddComponent<Animator>();
    animator->SetController(PlayingReviewController());
    view->_animatorPlayingReview = animator;
    // Moves the glow behind the icon and the spinner, which were added to the button before it.
    pulse->transform()->SetAsFirstSibling();
    pulse->gameObject()->SetActive(false);
    // Matches the Idle value that _previewLook starts with.
    stopShort->gameObject()->SetActive(false);

    // Title, singer, difficulty and promotion.
    const float column = width - 270;
    // Texts start at x 122 and end 10 before the column: a width of 1000 gives column 730, text
    // width 598 and a right edge at 720. The width must stay above 402, or nothing is left for the
    // text.
    const float textWidth = column - 132;
    view->_txtSongName = MakeMarquee("SongName", row, {122, 70}, {textWidth, 40}, 28);
    view->_txtSinger = MakeMarquee("Singer", row, {122, 42}, {textWidth, 28}, 19);
    // Both editions get the same two labels, so this has to come after the marquees are made. The
    // labels belong to the row and stay when an edition is hidden.
    for (SongEditionView* edition : {view->_standardView.get(), view->_deluxeView.get()}) {
        edition->_txtSongName = view->_txtSongName->_text;
        edition->_txtSinger = view->_txtSinger->_text;
    }
    RectTransform* difficulty = MakeRect("DifficultLabel", row, {122, 10}, {92, 26});
    view->_difficultLabel = SongWidgets::BuildDifficultLabel(difficulty->gameObject(), 15);
    RectTransform* promotion = MakeRect("Promotion", row, {222, 10}, {60, 26});
    auto* promotionView = promotion->gameObject()->AddComponent<PromotionView>();
    promotionView->_backgroundSprite = SongRowArt::PromotionSprites();
    promotionView->_imgBackground = AddImage(promotion, SongRowArt::PromotionSprites()[1], Color::white(), true);
    Label* promotionName = AddLabel(Stretched("Name", promotion), 15, TextAnchor::MiddleCenter, true);
    promotionName->raycastTarget = false;
    promotionView->_txtPromotionName = promotionName;
    promotion->gameObject()->SetActive(false);
    view->_promotionView = promotionView;

    // The owned-song badge: stars (moved up while a preview loads), the play button and the
    // medal on its corner.
    RectTransform* collectedRect = Stretched("Collected", row);
    auto* collected = collectedRect->gameObject()->AddComponent<SongItemView_Collected>();
    view->stateCollectedView = collected;
    // The part that MoveAchievement shifts; y 0 is its resting height. The medal is a child of the
    // badge instead, so it stays where it is when the stars move.
    RectTransform* achievement = MakeRect("Achievement", collectedRect, {column, 0}, {150, 50});
    view->_achievementView = achievement;
    // {75, 25} is the middle of the 150 x 50 parent, meant for the centre pivot set on the next
    // line.
    RectTransform* stars = MakeRect("Stars", achievement, {75, 25}, {150, 24});
    stars->SetPivot({0.5f, 0.5f});
    collected->_5Stars = SongWidgets::BuildFiveStars(stars->gameObject(), 20);
    stars->gameObject()->SetActive(false);
    RectTransform* play = MakeRect("BtnPlay", collectedRect, {width - 92, 22}, {82, 76});
    Image* playImage = AddImage(play, SongRowArt::PlayButtons()[0], Color::white(), true);
    playImage->raycastTarget = true;
    // The sprites must be in the order of SongItemView_Collected::ButtonState, whose value is used
    // as the index.
    collected->_imgPlayButton = AddSwitcher(playImage, SongRowArt::PlayButtons(), SongRowArt::PlayButtons()[0]);
    view->_btnPlay = play->gameObject()->AddComponent<Button>();
    view->_tutorialTargetPlayButton = play;
    AddLabel(Stretched("Text", play), 22, TextAnchor::MiddleCenter, true)->SetText("PLAY");
    RectTransform* medal = MakeRect("Medal", collectedRect, {width - 66, 84}, {30, 30});
    AddImage(medal, SongRowArt::EditionIcons()[0]);
    collected->_prizeView = medal->gameObject();
    medal->gameObject()->SetActive(false);

    // Both waves share one place: the low one stands for loading, the tall one for playing.
    view->_soundWave = MakeWave("SoundWave", row, {column, 8}, {140, 34});
    view->_loadingSoundWave = MakeWave("LoadingSoundWave", row, {column, 8}, {140, 14});

    RectTransform* favorite = MakeRect("ToggleFavorite", row, {0, 0}, {38, 38});
    favorite->SetPivot({0.5f, 0.5f});
    favorite->SetAnchoredPosition({width - 124, 94});
    Image* heartOff = AddImage(favorite, SongRowArt::Heart(), Color{1, 1, 1, 0.28f});
    heartOff->raycastTarget = true;
    auto* toggle = favorite->gameObject()->AddComponent<Toggle>();
    Image* heartOn = AddImage(Stretched("On", favorite), SongRowArt::Heart(), Color::FromBytes(242, 76, 115));
    toggle->graphic = heartOn;
    // The graphic is set after the toggle was enabled: draw its off look now.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOnWithoutNotify(false);
    view->_toggleFavorite = toggle;

    // The listeners hold raw pointers to components of this same row, so they must not be handed
    // to anything that outlives it. This one goes through the badge, which calls back into
    // _OnClickPlay with the function UpdateSongState gave it.
    if (Button* b = view->_btnPlay.get()) b->onClick.AddListener([collected] { collected->OnClickPlayButton(); });
    if (Button* b = playShort->gameObject()->GetComponent<Button>())
        b->onClick.AddListener([view] { view->OnClickPlayShort(); });
    if (Button* b = stopShort->gameObject()->GetComponent<Button>())
        b->onClick.AddListener([view] { view->OnClickStopShort(); });
    toggle->onValueChanged.AddListener([view](bool on) { view->OnToggleFavorite(on); });
    return row->gameObject();
}

// Leaves the row in the stopped look whatever its last song was doing; a preview still running has
// to be shown again through SetPreviewLook. With a null model the old texts and cover stay, but
// the look is still reset.
void SongItemView::Setup(Data* data) {
    _data = data;
    Refresh();
    StoppedReviewMp3View();
    ShowAvatar();
}

void SongItemView::ShowAvatar() {
    SongItemAvatar* avatar = _imgAvatar.get();
    if (!avatar || !_data || !_data->songCfg) return;
    // The embedded loader lives with the scene, not with the row template.
    if (_data->songCfg->IsEmbedSong && !avatar->_embedSongAvatarLoader)
        avatar->_embedSongAvatarLoader = EmbedSongAvatarLoader::Instance();
    avatar->LoadSongCover(_data->songCfg, false);
}

// Leaves the preview look alone, so it can run while a preview loads or plays. Without a song it
// returns early and isDirty keeps its value.
void SongItemView::Refresh() {
    if (!_data || !_data->songCfg) return;
    const CfgSong& song = *_data->songCfg;
    if (TextRunning* t = _txtSongName.get()) {
        // The name itself, without a copy, unless the debug title adds the id.
        if (GameStaticFlag::IsShowingDebugConsole)
            t->SetText(TitleOf(song));
        else
            t->SetText(song.SongName);
    }
    if (TextRunning* t = _txtSinger.get()) t->SetText(song.Singer);
    ParseDifficulty();
    ParsePromotion();
    ParseSongEdition();
    UpdateSongState();
    ParseSoundWaveColor();
    isDirty = false;
}

void SongItemView::ParseDifficulty() {
    if (DifficultLabel* label = _difficultLabel.get(); label && _data && _data->songCfg)
        label->SetDifficult(*_data->songCfg);
}

void SongItemView::ParsePromotion() {
    if (PromotionView* badge = _promotionView.get(); badge && _data && _data->songCfg)
        badge->Setup(_data->songCfg->Label);
}

// The two views hold the same title and singer labels, so one is switched off and the prize goes
// to the other alone.
void SongItemView::ParseSongEdition() {
    if (!_data || !_data->songCfg) return;
    const bool deluxe = _data->songCfg->IsDeluxe;
    SongEditionView* shown = deluxe ? _deluxeView.get() : _standardView.get();
    SongEditionView* hidden = deluxe ? _standardView.get() : _deluxeView.get();
    if (hidden) hidden->gameObject()->SetActive(false);
    if (shown) {
        shown->gameObject()->SetActive(true);
        shown->Setup(_data->reachedPrize);
    }
}

void SongItemView::UpdateSongState() {
    if (!_data) return;
    // Set without notifying: the listener is OnToggleFavorite, which would play a click and report
    // a change the player never made.
    if (Toggle* t = _toggleFavorite.get()) t->SetIsOnWithoutNotify(IsFavorite());
    if (SongItemView_Collected* collected = stateCollectedView.get()) {
        collected->gameObject()->SetActive(true);
        // Works without a song too, which then counts as not deluxe. The function reads _data when
        // the button is tapped, so it acts on the model the row has at that moment.
        collected->Setup(_data->reachedPrize, _data->songCfg && _data->songCfg->IsDeluxe, [this] { _OnClickPlay(); });
    }
}

void SongItemView::ParseSoundWaveColor() {
    if (!_data || !_data->songCfg) return;
    Color c = SoundWaveColor(*_data->songCfg);
    c.a = 1;
    // Hidden waves are coloured as well, so switching the look later needs no colour work.
    for (SpectrumVis* wave : {_soundWave.get(), _loadingSoundWave.get()})
        if (wave) wave->UpdateColor(c);
}

void SongItemView::OnSoundWave() {
    if (SpectrumVis* wave = _soundWave.get(); wave && _data && _data->songCfg) wave->gameObject()->SetActive(true);
}

// Also brings the stars back down to their resting height, undoing the move made by the loading
// look.
void SongItemView::OffSoundWave() {
    for (SpectrumVis* wave : {_soundWave.get(), _loadingSoundWave.get()})
        if (wave) wave->gameObject()->SetActive(false);
    MoveAchievement(0);
}

void SongItemView::MoveAchievement(float y) {
    // Stopped before the check below, since a tween on its way to another height must end even if
    // the rect is at y right now. Otherwise two tweens could write the same position.
    if (_tweener) _tweener->Kill();
    _tweener = nullptr;
    RectTransform* rect = _achievementView.get();
    // Already there: nothing to run (rows are set up again whenever the list recycles them).
    if (!rect || rect->anchoredPosition().y == y) return;
    // Starts from the current height: stopped at 12 on the way up to 35, the stars go back from 12
    // to 0. The functions hold the rect as a raw pointer, so the tween must not outlive it;
    // OnDisable kills it.
    _tweener = Tweens::To<float>([rect] { return rect->anchoredPosition().y; },
                                 [rect](float v) {
                                     rect->SetAnchoredPosition({rect->anchoredPosition().x, v});
                                 },
                                 y, ACHIEVEMENT_MOVE_TIME);
    _tweener->SetTarget(rect, rect->gameObject());
}

// Harmless on a row that is already stopped, and Setup relies on that. The spinner and the pulse
// are children of the stop button, so hiding the button hides them too.
void SongItemView::StoppedReviewMp3View() {
    _previewLook = PreviewLook::Idle;
    if (RectTransform* b = _btnPlayShort.get()) b->gameObject()->SetActive(true);
    if (RectTransform* b = _btnStopShort.get()) b->gameObject()->SetActive(false);
    OffSoundWave();
    if (Animator* a = _animatorPlayingReview.get()) a->SetEnabled(false);
}

// Despite its name this gives the loading look: it swaps the buttons and ends in Fetching. The
// playing look follows with ShowPlayingReviewAnimation(true).
void SongItemView::PlayingReviewMp3View() {
    if (RectTransform* b = _btnPlayShort.get()) b->gameObject()->SetActive(false);
    if (RectTransform* b = _btnStopShort.get()) b->gameObject()->SetActive(true);
    ShowPlayingReviewAnimation(false);
}

// Switches between spinner with low wave (false) and pulse with tall wave (true). It doesn't swap
// the play and stop buttons, so from the stopped look PlayingReviewMp3View has to run first.
void SongItemView::ShowPlayingReviewAnimation(bool show) {
    _previewLook = show ? PreviewLook::Playing : PreviewLook::Fetching;
    if (SpectrumVis* wave = _loadingSoundWave.get()) wave->gameObject()->SetActive(!show);
    if (AniRotate* spinner = _imgLoadingReview.get()) spinner->gameObject()->SetActive(!show);
    Animator* animator = _animatorPlayingReview.get();
    if (animator) {
        animator->gameObject()->SetActive(show);
        animator->SetEnabled(show);
    }
    if (!show) {
        // At rest the stars span y 13 to 37, over the waves that start at y 8. Raised by 35 they
        // span 48 to 72, above both the loading wave (up to 22) and the playing one (up to 42),
        // which is why they stay up when the clip starts.
        MoveAchievement(ACHIEVEMENT_LOADING_Y);
        return;
    }
    // Comes after the pulse object was activated above, and is skipped when a parent is inactive,
    // as in a row that is not shown.
    if (animator && animator->gameObject()->activeInHierarchy()) animator->Play(PLAYING_REVIEW_STATE, -1, 0.0f);
    OnSoundWave();
}

void SongItemView::SetPreviewLook(PreviewLook look) {
    switch (look) {
        case PreviewLook::Idle:
            // Not guarded like the others: the stopped look is applied again even if the row is
            // already Idle.
            StoppedReviewMp3View();
            break;
        case PreviewLook::Fetching:
            if (_previewLook != PreviewLook::Fetching) PlayingReviewMp3View();
            break;
        case PreviewLook::Playing:
            // From Idle both steps run: this one swaps the buttons, raises the stars and sets
            // Fetching, so the next test sees Fetching and goes on to Playing. From Fetching just
            // the second runs, and a row already Playing is left untouched.
            if (_previewLook == PreviewLook::Idle) PlayingReviewMp3View();
            if (_previewLook != PreviewLook::Playing) ShowPlayingReviewAnimation(true);
            break;
    }
}

bool SongItemView::IsFavorite() const {
    // Without a model or a player the song counts as not favourite.
    if (!_data || !PlayerMe::IsInstanceValid()) return false;
    const PlayerModel* model = PlayerMe::Instance()->Model();
    return model && model->IsMyFavoriteSong(_data->SongId());
}

void SongItemView::OnToggleFavorite(bool value) {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    // Reported for both directions; the pop below is for switching on.
    if (_data && _data->onToggleFavorite) _data->onToggleFavorite(_data->SongId(), value);
    Toggle* toggle = _toggleFavorite.get();
    if (!value || !toggle) return;
    // Switched on: the toggle pops.
    if (_tweenScale) _tweenScale->Kill(true);
    // Set outright, so a quick second pop starts from 1.25 again and not from wherever the last
    // one had got to.
    toggle->transform()->SetLocalScale({FAVORITE_POP_SCALE, FAVORITE_POP_SCALE, 1});
    _tweenScale = Tweens::Scale(toggle->transform(), Vector3{1, 1, 1}, FAVORITE_POP_TIME);
    // OutBack overshoots, so the heart shrinks slightly below its normal size before settling at
    // 1.
    _tweenScale->SetEase(Ease::OutBack);
}

void SongItemView::OnDisable() {
    // A row is set up again before it is reused.
    isDirty = true;
    // No tween may go on writing to a row that is hidden or recycled. Stars stopped halfway are
    // brought to rest by the next Setup, through OffSoundWave.
    if (_tweener) _tweener->Kill();
    _tweener = nullptr;
    if (_tweenScale) _tweenScale->Kill(true);
    _tweenScale = nullptr;
}

// The model's callbacks get the row itself, so the receiver can reach both the song and the view.
// The click sounds even when no callback is set.
void SongItemView::_OnClickPlay() {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    if (_data && _data->onClickPlay) _data->onClickPlay(*this);
}

void SongItemView::OnClickPlayShort() {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    if (_data && _data->onClickPlayShort) _data->onClickPlayShort(*this);
}

void SongItemView::OnClickStopShort() {
    if (UIAudioManager::IsInstanceValid()) UIAudioManager::Instance()->PlayClick();
    if (_data && _data->onClickStopShort) _data->onClickStopShort(*this);
}
