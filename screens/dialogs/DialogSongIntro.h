#pragma once
// The card over the start prompt: the song's cover, title, singer and difficulty, and, for a
// song played before, its stars or medal. It fades in after a short wait; its song details and
// then its achievement come up one after the other, as the card's animation calls them.
#include <memory>
#include <optional>

#include "base/dialogs/FadeDialog.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class CfgSong;
class DifficultLabel;
class FiveStarView;
class PrizeViewResult;
class SongItemAvatar;
namespace engine {
class Label;
class RectTransform;
}  // namespace engine

class DialogSongIntro : public FadeDialog {
public:
    static constexpr float FADE_DELAY = 0.4f;
    static constexpr float FADE_DURATION = 0.2f;
    // When the card's animation reaches its two events, after the show.
    static constexpr float SONG_INFO_AT = 0.45f;
    static constexpr float ACHIEVEMENT_AT = 0.75f;
    // The stored-result group's height when the song has a result.
    static constexpr float GROUP_INFO_Y = 45.0f;

    engine::WeakRef<SongItemAvatar> _imgAvatar;
    engine::WeakRef<engine::Label> _songName;
    engine::WeakRef<engine::Label> _singer;
    engine::WeakRef<DifficultLabel> _difficultLabel;
    engine::WeakRef<FiveStarView> _fiveStarView;
    engine::WeakRef<PrizeViewResult> _prizeViewResult;
    engine::WeakRef<engine::RectTransform> _groupInfo;

    void Shown() override;
    void Hidden() override;
    void SetupUI();
    // The two events of the card's animation.
    void ShowSongInfo();
    void ShowAchievement();

    const std::shared_ptr<CfgSong>& SongData() const { return _songData; }

protected:
    void OnDisable() override;

private:
    std::shared_ptr<CfgSong> _songData;
    // The group's template position, put back at each show (the dialog is reused).
    std::optional<engine::Vector2> _groupInfoHome;
};
