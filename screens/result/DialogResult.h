#pragma once
// The result of a song: the second page (song, stars or medal, score, judgement counts, the
// recommended songs and the home, retry and next-song buttons) under the animated first page
// (DialogResult1). Once the first page has closed it runs the rating flow: under a fixed rule
// it asks for a star rating (DialogRating), which leads to a feedback text below five stars
// (DialogFeedback) or to the store's review sheet after five. Its buttons react only once
// that flow has ended.
#include <memory>
#include <string>
#include <vector>

#include "base/dialogs/FadeDialog.h"
#include "common/SongStatModel.h"
#include "engine/core/Math.h"
#include "engine/core/Messenger.h"
#include "engine/core/Object.h"

class AniTextNumber;
class CfgSong;
class FiveStarView;
class IconValueView;
class PrizeViewResult;
class SongListReviewMp3;
class SongListView;
class TutorialManager;
struct PlayResultData;
namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

// The score plate's colours for the medals (lower prizes keep the plate's own colour).
struct BGScoreFrame {
    engine::Color gold;
    engine::Color platinum;
    engine::Color diamond;
    // The colour a prize puts on the plate, or false when it keeps its own.
    bool For(Prize prize, engine::Color& out) const;
};

class DialogResult : public FadeDialog {
public:
    // The back key does as HOME.
    void OnKeyBack() override;
    struct Data {
        std::shared_ptr<CfgSong> cfgSong;
        SongStatModel stat;
        bool isBestScore = false;
        std::vector<std::shared_ptr<CfgSong>> recommendSongs;
        std::shared_ptr<CfgSong> nextSong;
        float playedTime = 0.0f;

        static Data From(const PlayResultData& result);
    };

    // What the rating rule reads, after this play's win has been counted.
    struct RatingAsk {
        int32_t rated = -1;
        int32_t stage = 0;
        int32_t win = 0;
        int32_t requiredWins = 2;
        int32_t playedSongs = 0;
        bool tutorialSong = false;
    };
    // Whether the rating dialog opens after the first page.
    static bool ShouldAskForRating(const RatingAsk& ask);
    // The stored rating after the player chose `stars` (0: the later button).
    static int32_t RatedValueAfter(int32_t stars, int32_t rated, int32_t win);
    // A play that reaches past stage 4 is a win.
    static constexpr int32_t WIN_STAGE = 4;
    static constexpr float LEAVE_DELAY = 0.2f;
    static constexpr float FLOW_END_DELAY = 0.15f;
    static constexpr float COVER_RELEASE_DELAY = 0.15f;

    // Scene values.
    std::vector<engine::WeakRef<engine::GameObject>> _masterObjects;
    std::vector<engine::WeakRef<engine::GameObject>> _studentObjects;
    engine::WeakRef<engine::Label> _txtSongName;
    engine::WeakRef<FiveStarView> _starView;
    engine::WeakRef<PrizeViewResult> _prizeView;
    engine::WeakRef<IconValueView> _txtScoreMaster;
    engine::WeakRef<AniTextNumber> _txtScoreStudent;
    engine::WeakRef<engine::Label> _txtPerfectPlusCount;
    engine::WeakRef<engine::Label> _txtPerfectCount;
    engine::WeakRef<engine::Label> _txtGreatCount;
    engine::WeakRef<engine::GameObject> _bestScore;
    // The new best under the badge (rolls in each time the badge shows).
    engine::WeakRef<engine::Label> _txtBestScore;
    engine::WeakRef<SongListView> _songListView;
    engine::WeakRef<SongListReviewMp3> _reviewMp3Feature;
    // Its first-finger taps open the buttons locked on the tutorial song; it shows the
    // first-run tooltip of the result screen 0.15 s after the flow ends.
    engine::WeakRef<TutorialManager> _tutorialManager;
    engine::WeakRef<engine::GameObject> _normalNext;
    std::vector<engine::WeakRef<engine::Button>> _disableButtonsOnTutorial;
    engine::WeakRef<engine::Image> _bgScore;
    BGScoreFrame _bgScoreFrame;
    // The three buttons (named "ButtonHome", "ButtonRetry", "ButtonNext").
    engine::WeakRef<engine::Button> _btnHome;
    engine::WeakRef<engine::Button> _btnRetry;
    engine::WeakRef<engine::Button> _btnNext;

    void Shown() override;
    void OnHidedResult1();
    void OnTouchBackToHome();
    void OnTouchPlayAgain();
    void OnTouchNextSong();
    void StartGame();
    void OnTapOnTutorial();
    void CheckRatingFlow();
    void ShowNativeRatingPopup();
    // The rating or feedback dialog's answer (stars chosen, 0 for later).
    void OnRated(int32_t stars);

    const Data& data() const { return _data; }
    // The rating flow has ended: the buttons react.
    bool CanTouch() const { return _canTouch; }
    bool PendingReview() const { return _pendingReview; }

protected:
    void Start() override;
    void DoOnDestroy() override;

private:
    void EndFlow();
    void AfterFlowEnd();
    void ReleaseCovers(int32_t excludeSongId);
    Data _data;
    bool _canTouch = false;
    bool _pendingReview = false;
    engine::Messenger::Token _hidedResult1 = 0;
};
