/*
 * Fills a card from the song held in GlobalSharedData and brings it up in timed steps. SetupUI
 * writes the labels, hides the details and starts the fade, which runs from 0.4 to 0.6 seconds;
 * two timers then reveal the details at 0.45 and the stars or medal at 0.75. Hidden cancels the
 * timers and the fade, so that nothing of one showing runs into the next.
 */
#include "screens/dialogs/DialogSongIntro.h"

#include <optional>

#include "content/CfgSong.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayingSong.h"
#include "gameplay/seams/PlaySeams.h"
#include "screens/widgets/SongWidgets.h"

namespace {

// Empty without a song; otherwise whatever the progress store finds under the song's id.
std::optional<SongStatModel> StoredResult(const CfgSong* song) {
    if (!song) return std::nullopt;
    return PlaySeams::Installed().OrStandIns().progress->FindSongStat(song->ID);
}

}  // namespace

void DialogSongIntro::Shown() {
    SetupUI();
    // The card's animation: the song details, then the achievement.
    engine::Timers::Set(this, SONG_INFO_AT, this, &DialogSongIntro::ShowSongInfo);
    engine::Timers::Set(this, ACHIEVEMENT_AT, this, &DialogSongIntro::ShowAchievement);
}

void DialogSongIntro::Hidden() {
    engine::Timers::CancelAll(this);
    KillFade();
    // The next show fades in again from nothing.
    CanvasAlpha(0.0f);
}

void DialogSongIntro::OnDisable() {
    KillFade();
}

void DialogSongIntro::SetupUI() {
    const std::shared_ptr<PlayingSong>& playing = GlobalSharedData::PlayingSong;
    _songData = playing ? playing->CfgSong : nullptr;
    if (_songData) {
        if (engine::Label* name = _songName.get()) name->SetText(_songData->SongName);
        if (engine::Label* singer = _singer.get()) singer->SetText(_songData->Singer);
        if (DifficultLabel* label = _difficultLabel.get()) label->SetDifficult(*_songData);
        if (SongItemAvatar* avatar = _imgAvatar.get()) avatar->LoadSongCover(_songData, false);
    }
    // A reused card starts without the previous song's details.
    if (engine::RectTransform* group = _groupInfo.get()) {
        // Recorded on the first pass alone, before ShowSongInfo can have moved the group; a later
        // reading could take the raised position for the home one.
        if (!_groupInfoHome) _groupInfoHome = group->anchoredPosition();
        group->SetAnchoredPosition(*_groupInfoHome);
        group->gameObject()->SetActive(false);
    }
    if (FiveStarView* stars = _fiveStarView.get()) stars->gameObject()->SetActive(false);
    if (PrizeViewResult* medal = _prizeViewResult.get()) medal->gameObject()->SetActive(false);
    KillFade();
    _tween = FadeTo(1.0f, FADE_DURATION);
    if (_tween) _tween->SetDelay(FADE_DELAY);
}

void DialogSongIntro::ShowSongInfo() {
    engine::RectTransform* group = _groupInfo.get();
    if (!group) return;
    // A stored result moves the group to height 45 and keeps its x; without one it stays at home.
    if (StoredResult(_songData.get())) group->SetAnchoredPosition({group->anchoredPosition().x, GROUP_INFO_Y});
    group->gameObject()->SetActive(true);
}

void DialogSongIntro::ShowAchievement() {
    const std::optional<SongStatModel> result = StoredResult(_songData.get());
    // No stored result counts as Star_0, which falls in neither range below, so neither stars nor
    // medal show.
    const Prize prize = result ? result->prize : Prize::Star_0;
    if (PrizeViewResult* medal = _prizeViewResult.get()) {
        // Prizes above Star_5 are medals. SetupUI hid the view and nothing here switches it on, so
        // showing it is left to SetPrize.
        if (prize > Prize::Star_5)
            medal->SetPrize(prize);
        else
            medal->gameObject()->SetActive(false);
    }
    if (FiveStarView* stars = _fiveStarView.get()) {
        const bool shown = prize >= Prize::Star_1 && prize <= Prize::Star_5;
        stars->gameObject()->SetActive(shown);
        // The cast needs Star_1 to Star_5 to hold their own number of stars.
        if (shown) stars->SetStar(static_cast<int>(prize));
    }
}
