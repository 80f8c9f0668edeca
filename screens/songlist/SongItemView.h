#pragma once
// One song row of a song list: title, singer, the best prize reached, the new/hot label and
// the play and preview buttons. The row shows a row model it does not own (the list view
// owns them); recycled rows are set up again with another model.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "screens/songlist/SongRowModel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
class Toggle;
class Transform;
}  // namespace engine
class SpectrumVis;

class SongItemView : public engine::Component {
public:
    using Data = SongRowModel;

    // The preview looks of a row (Part of the preview player's states).
    enum class PreviewLook { Idle, Fetching, Playing };

    engine::WeakRef<engine::Image> _imgCover;
    engine::WeakRef<engine::Label> _txtSongName;
    engine::WeakRef<engine::Label> _txtSinger;
    engine::WeakRef<engine::Label> _txtPrize;
    engine::WeakRef<engine::Label> _txtLabel;  // "NEW" / "HOT"; hidden for none
    engine::WeakRef<engine::Label> _txtPreview;
    engine::WeakRef<engine::Button> _btnPlay;
    engine::WeakRef<engine::Button> _btnPreview;
    // The sound waves: the playing one and the loading one, beside the preview button.
    engine::WeakRef<SpectrumVis> _soundWave;
    engine::WeakRef<SpectrumVis> _loadingSoundWave;
    engine::WeakRef<engine::Toggle> _toggleFavorite;
    // What the home tooltip points at.
    engine::WeakRef<engine::RectTransform> _tutorialTargetPlayButton;

    static constexpr float FAVORITE_POP_SCALE = 1.25f;
    static constexpr float FAVORITE_POP_TIME = 0.25f;
    static constexpr int WAVE_BARS = 10;

    void Setup(Data* data);
    // Redraws from the current model (state and prize may have changed).
    void Refresh();
    void UpdateSongState();
    void SetPreviewLook(PreviewLook look);
    PreviewLook previewLook() const { return _previewLook; }

    Data* data() const { return _data; }
    int Index() const { return _data ? _data->index : -1; }
    bool isDirty = false;

    static std::string PrizeText(Prize prize);
    static std::string LabelText(Promotion label);
    // The colour of both sound waves for a song (tutorial, then by difficulty).
    static engine::Color SoundWaveColor(const CfgSong& song);
    void ParseSoundWaveColor();
    void OnSoundWave();
    void OffSoundWave();
    // The player's favourites hold the song.
    bool IsFavorite() const;
    void OnToggleFavorite(bool value);
    engine::RectTransform* GetTutorialTargetPlayButton() const { return _tutorialTargetPlayButton.get(); }

    // The row object the list's "SongItemView" template makes (width x 120).
    static engine::GameObject* BuildRow(engine::Transform* parent, float width);

    void OnClickPlay();
    void OnClickPlayShort();

protected:
    void OnDisable() override;

private:
    void BindButtons();
    void LoadCover();

    Data* _data = nullptr;
    PreviewLook _previewLook = PreviewLook::Idle;
    engine::TweenPtr _tweenScale;
};
