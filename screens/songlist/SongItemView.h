#pragma once
// One song row of a song list: cover, title and singer as marquee labels, difficulty label,
// promotion badge, edition look by the best prize, the owned-song badge with its stars or
// medal and the play button, the favourite toggle, and the preview buttons with their
// loading and playing looks (driven by the preview player). The row shows a row model it does
// not own (the list view owns them); recycled rows are set up again with another model.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "screens/songlist/SongRowModel.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Toggle;
class Transform;
}  // namespace engine
class AniRotate;
class DifficultLabel;
class PromotionView;
class SongEditionView;
class SongItemAvatar;
class SongItemView_Collected;
class SpectrumVis;
class TextRunning;

class SongItemView : public engine::Component {
public:
    using Data = SongRowModel;

    // The preview looks the preview player switches a row between: stopped, loading (the
    // started look before the clip plays) and playing.
    enum class PreviewLook { Idle, Fetching, Playing };

    engine::WeakRef<SongItemAvatar> _imgAvatar;
    engine::WeakRef<PromotionView> _promotionView;
    engine::WeakRef<TextRunning> _txtSongName;
    engine::WeakRef<TextRunning> _txtSinger;
    engine::WeakRef<DifficultLabel> _difficultLabel;
    engine::WeakRef<engine::RectTransform> _btnPlayShort;
    engine::WeakRef<engine::RectTransform> _btnStopShort;
    engine::WeakRef<engine::Animator> _animatorPlayingReview;
    engine::WeakRef<AniRotate> _imgLoadingReview;
    engine::WeakRef<SpectrumVis> _soundWave;
    engine::WeakRef<SpectrumVis> _loadingSoundWave;
    engine::WeakRef<engine::RectTransform> _achievementView;
    engine::WeakRef<engine::Toggle> _toggleFavorite;
    engine::WeakRef<SongItemView_Collected> stateCollectedView;
    engine::WeakRef<engine::RectTransform> _tutorialTargetPlayButton;
    engine::WeakRef<SongEditionView> _standardView;
    engine::WeakRef<SongEditionView> _deluxeView;
    // Where a touch on the preview aims: the area over the cover that holds the preview play
    // and stop buttons (one of them shown at a time).
    engine::WeakRef<engine::RectTransform> _btnPreview;
    // The owned-song badge's play button.
    engine::WeakRef<engine::Button> _btnPlay;

    static constexpr float FAVORITE_POP_SCALE = 1.25f;
    static constexpr float FAVORITE_POP_TIME = 0.25f;
    static constexpr float ACHIEVEMENT_LOADING_Y = 35.0f;
    static constexpr float ACHIEVEMENT_MOVE_TIME = 0.5f;
    static constexpr int WAVE_BARS = 10;
    static constexpr const char* PLAYING_REVIEW_STATE = "ani-playing-review";

    void Setup(Data* data);
    // Redraws from the current model (state and prize may have changed).
    void Refresh();
    void UpdateSongState();
    void ShowAvatar();

    // The preview looks.
    void StoppedReviewMp3View();
    void PlayingReviewMp3View();
    void ShowPlayingReviewAnimation(bool show);
    void OnSoundWave();
    void OffSoundWave();
    // The preview player's view of them: Idle is the stopped look, Fetching the started look
    // while loading, Playing the started look with the playing animation.
    void SetPreviewLook(PreviewLook look);
    PreviewLook previewLook() const { return _previewLook; }

    Data* data() const { return _data; }
    Data* ViewData() const { return _data; }
    int Index() const { return _data ? _data->index : -1; }
    bool IsDirty() const { return isDirty; }
    bool IsCollected() const { return true; }
    SongItemView_Collected* ViewCollectedState() const { return stateCollectedView.get(); }
    bool isDirty = false;

    // The title shown for a song ("[id]name" while the debug console is shown).
    static std::string TitleOf(const CfgSong& song);
    // The colour of both sound waves for a song (tutorial, then by difficulty).
    static engine::Color SoundWaveColor(const CfgSong& song);
    void ParseDifficulty();
    void ParsePromotion();
    void ParseSongEdition();
    void ParseSoundWaveColor();
    // The player's favourites hold the song.
    bool IsFavorite() const;
    void OnToggleFavorite(bool value);
    engine::RectTransform* GetTutorialTargetPlayButton() const { return _tutorialTargetPlayButton.get(); }

    // The row object the list's "SongItemView" template makes (width x 120).
    static engine::GameObject* BuildRow(engine::Transform* parent, float width);

    // Button handlers: the click sound, then the model's action.
    void _OnClickPlay();
    void OnClickPlayShort();
    void OnClickStopShort();
    void OnClickPlay() { _OnClickPlay(); }

protected:
    void OnDisable() override;

private:
    void MoveAchievement(float y);

    Data* _data = nullptr;
    PreviewLook _previewLook = PreviewLook::Idle;
    engine::TweenPtr _tweener;
    engine::TweenPtr _tweenScale;
};
