#pragma once
// The first result page: the end-of-song reveal above the result dialog. It shows the song
// card, works out where the ring stops for the score (between the star checkpoints of the
// song's difficulty), and hands the timed effects to its FXResult1. When the reveal has
// closed the page it sends "HIDED_DIALOG_RESULT_1".
#include <array>
#include <vector>

#include "base/dialogs/FadeDialog.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "gameplay/play/rules/EndGameFormula.h"
#include "screens/result/DialogResult.h"

class FXResult1;
namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

// The difficulty plate's colours.
struct DifficultyFrame {
    engine::Color normal;
    engine::Color hard;
    engine::Color extreme;
};

class DialogResult1 : public FadeDialog {
public:
    // Fill fraction of the ring at each star checkpoint.
    static constexpr std::array<float, 5> STUDENT_RING = {0.0f, 0.18f, 0.39f, 0.605f, 0.785f};
    static constexpr std::array<float, 8> MASTER_RING = {0.0f, 0.135f, 0.29f, 0.45f, 0.58f, 0.66f, 0.725f, 0.785f};
    static constexpr float REVEAL_DELAY = 0.5f;

    // Where the ring stops for a score.
    struct RingStop {
        bool master = false;
        // The thresholds in use (L of them: 5 for the star ring, 9 for the medal ring).
        int count = 0;
        float target = 0.0f;
    };
    // Thresholds of Hard for a Hard song, of Extreme for an Extreme song, else of Normal.
    static const EndGameFormula::ScoreTable& ThresholdsFor(Difficulty difficulty);
    static RingStop RingStopFor(Difficulty difficulty, int32_t score);
    // The fill table of a ring.
    static std::vector<float> RingTable(bool master);
    // How long the ring and the score run: 0.4 s per star up to four stars, 2 s from five.
    static float RevealDuration(Prize prize);
    // How many checkpoints a ring filled to `fill` has passed.
    static int CheckpointsPassed(float fill, const std::vector<float>& ring);

    // Scene values.
    std::vector<engine::WeakRef<engine::GameObject>> _masterObjects;
    std::vector<engine::WeakRef<engine::GameObject>> _studentObjects;
    engine::WeakRef<engine::Image> _imgAvatar;
    engine::Color _defaultCoverColor = engine::Color::white();
    engine::WeakRef<engine::Label> _txtSongName;
    engine::WeakRef<engine::Label> _txtSinger;
    engine::WeakRef<engine::Label> _txtDifficult;
    engine::WeakRef<FiveStarView> _starView;
    engine::WeakRef<PrizeViewResult> _prizeView;
    engine::WeakRef<IconValueView> _txtScoreMaster;
    engine::WeakRef<AniTextNumber> _txtScoreStudent;
    engine::WeakRef<engine::GameObject> _bestScore;
    engine::WeakRef<engine::GameObject> _starsCircleStudent;
    engine::WeakRef<engine::GameObject> _starsCircleMaster;
    engine::WeakRef<engine::Image> _imageDifficult;
    DifficultyFrame _difficultyFrame;
    engine::WeakRef<engine::Image> _bgScore;
    BGScoreFrame _bgScoreFrame;
    engine::WeakRef<FXResult1> _fXResult1;

    void Shown() override;
    void Close() override;
    void ParseStars(int n);
    void OnPrize();
    void OnNewBest();
    void SetScoreMaster(int32_t v);
    void SetScoreStudent(int32_t v);

    const DialogResult::Data& data() const { return _data; }
    const std::vector<float>& ArrayStarsCircle() const { return _arrayStarsCircle; }
    const RingStop& Ring() const { return _ring; }
    // The page has run its reveal to the end and closed.
    bool IsRevealDone() const { return _revealDone; }

private:
    engine::Routine Reveal();
    // The song's full cover into the avatar image.
    void LoadCover();
    DialogResult::Data _data;
    std::vector<float> _arrayStarsCircle;
    EndGameFormula::ScoreTable _scoreArray{};
    RingStop _ring;
    int32_t _scoreCur = 0;
    int32_t _prizeCur = 0;
    bool _revealDone = false;
    engine::RoutineHandle _reveal;
};
