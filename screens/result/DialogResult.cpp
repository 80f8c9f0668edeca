/*
 * Runs the result screen from the end of a play until the player leaves it. Shown fills the page
 * with touches off and opens DialogResult1; its closing message leads to OnHidedResult1, which
 * asks for a rating or goes straight to EndFlow. A rating answer reaches EndFlow through OnRated.
 * EndFlow sets _canTouch, which the leave buttons check, starts the song preview and times
 * AfterFlowEnd for the tutorial and the store review.
 */
#include "screens/result/DialogResult.h"

#include <algorithm>
#include <string>

#include "base/core/MyDebug.h"
#include "base/core/MyFloatHelper.h"
#include "base/dialogs/UIManager.h"
#include "base/ui/animations/AniTextNumber.h"
#include "base/ui/animations/IconValueView.h"
#include "common/InGameMessageType.h"
#include "common/UIDialogName.h"
#include "content/CfgSong.h"
#include "content/providers/RC_Balance.h"
#include "content/providers/SongCoverManager2.h"
#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "gameplay/seams/PlayDialogs.h"
#include "screens/kit/DialogSounds.h"
#include "screens/result/DialogRating.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongListView.h"
#include "screens/widgets/FiveStarView.h"
#include "screens/widgets/PrizeViewResult.h"
#include "shell/HomeAudioManager.h"
#include "shell/OutsideServiceHooks.h"
#include "shell/PlayerMe.h"
#include "shell/ShellAnalytics.h"
#include "shell/TutorialManager.h"
#include "shell/UIAudioManager.h"
#include "shell/scenes/GameManager.h"

namespace {

void SetAllActive(const std::vector<engine::WeakRef<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (auto* go = object.get()) go->SetActive(active);
}

// Null unless the profile's model is there too, so callers may use Model() after this one check.
PlayerMe* LoadedProfile() {
    if (!PlayerMe::IsInstanceValid()) return nullptr;
    PlayerMe* me = PlayerMe::Instance();
    return me && me->Model() ? me : nullptr;
}

}  // namespace

// Leaves `out` untouched when it returns false, so for lower prizes Shown keeps the plate's
// present colour.
bool BGScoreFrame::For(Prize prize, engine::Color& out) const {
    switch (prize) {
        case Prize::Gold:
            out = gold;
            return true;
        case Prize::Platinum:
            out = platinum;
            return true;
        case Prize::Diamond:
        case Prize::Diamond_Perfect:
            out = diamond;
            return true;
        default:
            return false;
    }
}

DialogResult::Data DialogResult::Data::From(const PlayResultData& result) {
    Data data;
    data.cfgSong = result.song;
    data.stat = result.result;
    data.isBestScore = result.isNewBest;
    data.recommendSongs = result.recommendedSongs;
    data.nextSong = result.nextSong;
    data.playedTime = result.playedTime;
    return data;
}

// `rated` holds three kinds of value: 0 or more is a final answer, -1 means never asked, and
// anything lower is the negated win count at which to ask again. With -12 the question comes back
// when `win` is 12.
bool DialogResult::ShouldAskForRating(const RatingAsk& ask) {
    if (ask.rated >= 0) return false;
    if (ask.stage <= WIN_STAGE) return false;
    if (ask.win < ask.requiredWins) return false;
    if (ask.playedSongs <= 1) return false;
    if (ask.tutorialSong) return false;
    // Never asked, or the win the later button put off the question to.
    return ask.rated >= -1 || ask.rated == -ask.win;
}

int32_t DialogResult::RatedValueAfter(int32_t stars, int32_t rated, int32_t win) {
    // A "later" at win 7 turns -1 into -(7 + 5) = -12. A second "later" finds -12, which is below
    // -1, and stores 0, which ShouldAskForRating takes as settled. Real stars are stored as they
    // are and settle it too.
    if (stars > 0) return stars;
    // The first "later" asks again five wins on; a second one stops asking.
    return rated >= -1 ? -(win + 5) : 0;
}

void DialogResult::Start() {
    // A handle of 0 means not registered. Shown calls this as well as the engine, and the check
    // keeps a second call from adding a second listener, which would run the flow twice.
    if (_hidedResult1 == 0)
        _hidedResult1 = engine::Messenger::AddListener(InGameMessageType::HIDED_DIALOG_RESULT_1, this,
                                                       [this](const std::any&) { OnHidedResult1(); });
}

void DialogResult::DoOnDestroy() {
    if (_hidedResult1 != 0) engine::Messenger::RemoveListener(InGameMessageType::HIDED_DIALOG_RESULT_1, _hidedResult1);
    _hidedResult1 = 0;
    // Drops the timer set in EndFlow, so AfterFlowEnd can't run on a destroyed dialog.
    engine::Timers::CancelAll(this);
}

void DialogResult::Shown() {
    const auto* data = std::any_cast<Data>(&Parameter());
    _data = data ? *data : Data{};
    // Touches stay off until EndFlow, so the player can't leave before the first page and a
    // possible rating question are done.
    _canTouch = false;
    _pendingReview = false;
    // The listener must be in place before the first page can close (Start runs a frame later).
    Start();
    UIManager::ShowDialog(UIDialogName::DialogResult1, _data);

    const Prize prize = _data.stat.prize;
    // Relies on the order of the Prize values: those above Star_5 use the master layout, the rest
    // the student one.
    const bool medal = prize > Prize::Star_5;
    SetAllActive(_masterObjects, medal);
    SetAllActive(_studentObjects, !medal);
    const CfgSong* song = _data.cfgSong.get();
    if (auto* l = _txtSongName.get()) l->SetText(song ? song->SongName : "");
    if (auto* stars = _starView.get()) stars->SetStar(static_cast<int>(prize));
    if (auto* view = _prizeView.get()) {
        if (medal) {
            view->SetPrize(prize);
        } else {
            view->gameObject()->SetActive(false);
        }
    }
    if (auto* badge = _bestScore.get()) {
        // Shown afresh so that its number roll starts from this score.
        badge->SetActive(false);
        if (auto* best = _txtBestScore.get()) best->SetText(std::to_string(_data.stat.score));
        badge->SetActive(_data.isBestScore);
    }
    engine::Color frame;
    if (auto* plate = _bgScore.get(); plate && _bgScoreFrame.For(prize, frame)) plate->color = frame;
    if (auto* label = _txtScoreMaster.get()) label->SetValue(_data.stat.score, "");
    if (auto* label = _txtScoreStudent.get()) label->SetValue(_data.stat.score);
    if (auto* l = _txtPerfectPlusCount.get()) l->SetText(MyFloatHelper::NumberText(_data.stat.perfectPlus));
    if (auto* l = _txtPerfectCount.get()) l->SetText(MyFloatHelper::NumberText(_data.stat.perfect));
    if (auto* l = _txtGreatCount.get()) l->SetText(MyFloatHelper::NumberText(_data.stat.great));

    if (auto* list = _songListView.get()) {
        SongListView::Data request(_data.recommendSongs, false);
        list->Show(std::move(request));
    }
    if (auto* next = _normalNext.get()) next->SetActive(true);

    PlayerMe* me = LoadedProfile();
    // The win is counted here so that OnHidedResult1 finds it included: with 3 wins required, the
    // third win itself can bring up the question. Each Shown with a winning stage adds one.
    if (me && _data.stat.stage > WIN_STAGE) me->SetNumOfWinGames(me->NumOfWinGames() + 1);

    FadeIn(0.0f);

    if (auto* tutorial = _tutorialManager.get()) {
        // The tutorial manager keeps this handler, so it holds a weak reference and does nothing
        // once the dialog is gone.
        engine::WeakRef<DialogResult> self(this);
        tutorial->OnTap = [self] {
            if (self) self->OnTapOnTutorial();
        };
    }
    // After a tutorial song these buttons stay disabled until OnTapOnTutorial enables them. The
    // flag is applied both ways, so a later normal song gets them back.
    const bool tutorial = song && song->IsTutorial;
    for (const auto& button : _disableButtonsOnTutorial)
        if (auto* b = button.get()) b->SetInteractable(!tutorial);

    if (me) {
        const int32_t ended = me->EndedCount();
        // The count is part of the event name, so the third ended play reports fn_result_screen_3
        // and later ones report nothing.
        if (ended <= 3) ShellAnalytics::Get().FunnelOnce("fn_result_screen_" + std::to_string(ended));
        if (me->Model()->achievement.star > 5) ShellAnalytics::Get().AttributionLevel1();
    }
}

void DialogResult::OnTapOnTutorial() {
    for (const auto& button : _disableButtonsOnTutorial)
        if (auto* b = button.get()) b->SetInteractable(true);
}

// Picks up the flow once the first page has closed. Without a loaded profile the question is
// skipped, as its answer could not be stored.
void DialogResult::OnHidedResult1() {
    PlayerMe* me = LoadedProfile();
    RatingAsk ask;
    ask.stage = _data.stat.stage;
    ask.requiredWins = RC_Balance::GetRequiredWinGamesToShowRating();
    ask.tutorialSong = _data.cfgSong && _data.cfgSong->IsTutorial;
    if (me) {
        ask.rated = me->Model()->rated;
        ask.win = me->NumOfWinGames();
        ask.playedSongs = me->CountNumOfPlayedSong();
    }
    if (me && ShouldAskForRating(ask)) {
        CheckRatingFlow();
        // EndFlow is left to OnRated here; calling it now would unlock the buttons behind the
        // rating dialog.
        return;
    }
    _pendingReview = false;
    EndFlow();
}

void DialogResult::CheckRatingFlow() {
    DialogRating::Data data;
    engine::WeakRef<DialogResult> self(this);
    // The same callback travels on to the feedback dialog for one to four stars, so OnRated is
    // reached from either dialog. The weak reference covers an answer that comes after this dialog
    // is gone.
    data.callback = [self](int32_t stars) {
        if (self) self->OnRated(stars);
    };
    UIManager::ShowDialog(UIDialogName::DialogRating, std::move(data));
}

void DialogResult::OnRated(int32_t stars) {
    // Five stars alone lead to the store review, which waits for AfterFlowEnd.
    _pendingReview = stars == 5;
    // The old rated value goes into the calculation before Rate stores the new one; it tells a
    // first "later" from a second.
    if (PlayerMe* me = LoadedProfile()) me->Rate(RatedValueAfter(stars, me->Model()->rated, me->NumOfWinGames()));
    EndFlow();
}

void DialogResult::EndFlow() {
    _canTouch = true;
    if (auto* preview = _reviewMp3Feature.get(); preview && _data.cfgSong) {
        // The preview plays on the interface's music player, as on the home screen.
        if (!preview->music && UIAudioManager::IsInstanceValid()) preview->music = UIAudioManager::Instance()->Music();
        preview->PlayPreviewMp3_AudioOnly(_data.cfgSong);
    }
    // The timer is tied to this object, which lets DoOnDestroy cancel it.
    engine::Timers::Set(this, FLOW_END_DELAY, this, &DialogResult::AfterFlowEnd);
}

void DialogResult::AfterFlowEnd() {
    if (auto* tutorial = _tutorialManager.get()) tutorial->ShowAtResultDialog();
    if (_pendingReview) {
        // Cleared before the popup, so one five-star answer asks for one review.
        _pendingReview = false;
        ShowNativeRatingPopup();
    }
}

void DialogResult::ShowNativeRatingPopup() {
    // The hook may be empty, and then nothing is shown. Its completion callback does nothing,
    // since no step here waits for the review.
    if (const auto& request = OutsideServiceHooks::Installed().requestStoreReview) request([] {});
}

void DialogResult::OnTouchBackToHome() {
    if (!_canTouch) return;
    DialogSounds::Close();
    Close();
    GameManager::ActionPhaseToHome(LEAVE_DELAY);
}

void DialogResult::OnTouchPlayAgain() {
    if (!_canTouch) return;
    DialogSounds::Click();
    Close();
    GameManager::ActionReloadPhasePhase(LEAVE_DELAY);
    // The same song is about to be played again, so its cover is the one kept.
    if (_data.cfgSong) ReleaseCovers(_data.cfgSong->ID);
}

void DialogResult::OnTouchNextSong() {
    if (!_canTouch) return;
    DialogSounds::Click();
    Close();
    StartGame();
}

// Expects the dialog to be closing already. The next song's cover is kept, because that song is
// the one being started.
void DialogResult::StartGame() {
    if (!_data.nextSong) {
        // Nothing to play next (an empty catalogue): home rather than a move without a song.
        MyDebug::LogWarning("Result: no next song, going home");
        GameManager::ActionPhaseToHome(LEAVE_DELAY);
        return;
    }
    GameManager::HomeGoToActionPhase(_data.nextSong, "next_button", Genre::None, Difficulty::None, LEAVE_DELAY);
    ReleaseCovers(_data.nextSong->ID);
}

void DialogResult::ReleaseCovers(int32_t excludeSongId) {
    // The recommended rows' covers are not needed in the next play; the next song's stays.
    if (SongCoverManager2::IsInstanceValid())
        SongCoverManager2::Instance()->ReleaseAllAssets(excludeSongId, COVER_RELEASE_DELAY);
}

// Goes through the same _canTouch check, so the back key also does nothing until EndFlow has run.
void DialogResult::OnKeyBack() {
    OnTouchBackToHome();
}
