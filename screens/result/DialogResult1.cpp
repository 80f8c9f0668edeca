/*
 * Prepares the first result page for a finished song and works out where its ring must stop before
 * any effect starts. Shown clears the score, stars and badges, fixes the ring's stop and then
 * starts Reveal, which after a short wait hands the values to FXResult1. That component calls back
 * into the page as it runs, for the stars, score, medal and badge, and at the end for Close. The
 * score picks the ring while the prize picks the medal or star objects, so both must describe the
 * same play.
 */
#include "screens/result/DialogResult1.h"

#include <algorithm>
#include <string>

#include "base/ui/animations/AniTextNumber.h"
#include "base/ui/animations/IconValueView.h"
#include "common/InGameMessageType.h"
#include "content/CfgSong.h"
#include "content/providers/EmbedSongAvatarLoader.h"
#include "content/providers/SongCoverManager2.h"
#include "engine/core/Await.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/result/FXResult1.h"
#include "screens/widgets/FiveStarView.h"
#include "screens/widgets/PrizeViewResult.h"

namespace {

void SetAllActive(const std::vector<engine::WeakRef<engine::GameObject>>& objects, bool active) {
    for (const auto& object : objects)
        if (auto* go = object.get()) go->SetActive(active);
}

}  // namespace

const EndGameFormula::ScoreTable& DialogResult1::ThresholdsFor(Difficulty difficulty) {
    switch (difficulty) {
        case Difficulty::Hard:
            return EndGameFormula::GetArrayScore(Difficulty::Hard);
        case Difficulty::Extreme:
            return EndGameFormula::GetArrayScore(Difficulty::Extreme);
        default:
            return EndGameFormula::GetArrayScore(Difficulty::Normal);
    }
}

std::vector<float> DialogResult1::RingTable(bool master) {
    if (master) return {MASTER_RING.begin(), MASTER_RING.end()};
    return {STUDENT_RING.begin(), STUDENT_RING.end()};
}

// Finds the two neighbouring thresholds around the score and maps it linearly onto the same two
// ring checkpoints. On the star ring, a score halfway between s[1] and s[2] stops at 0.18 + 0.5 *
// (0.39 - 0.18) = 0.285. The thresholds must rise, since the first upper one not below the score
// ends the search.
DialogResult1::RingStop DialogResult1::RingStopFor(Difficulty difficulty, int32_t score) {
    const auto& s = ThresholdsFor(difficulty);
    RingStop stop;
    // A score of exactly s[4] already uses the medal ring, so it stops at 0.58 there and not at
    // the star ring's 0.785.
    stop.master = score >= s[4];
    stop.count = stop.master ? static_cast<int>(s.size()) : 5;
    const std::vector<float> c = RingTable(stop.master);
    const int L = stop.count;
    const double x = score;
    // Stays in force only when the score is above the last threshold and the loop finds no pair.
    // The ratio is then over 1, which FXResult1 clamps to a full ring.
    stop.target = static_cast<float>(x / s[static_cast<size_t>(L - 1)]);
    for (int i = 0; i <= L - 2; ++i) {
        const auto lo = static_cast<size_t>(i);
        const auto hi = static_cast<size_t>(i + 1);
        if (x > s[hi]) continue;
        // The medal ring has 9 thresholds but 8 checkpoints, so for the last pair (i = 7) c[hi]
        // would read past the table. This case must stay ahead of the two below, which both use
        // c[hi].
        if (i > 0 && L > 5 && i == L - 2) {
            // Between Diamond and a perfect score the ring stays at the last checkpoint.
            stop.target = c[lo];
        } else if (score == s[hi]) {
            // Exactly on a threshold: the checkpoint itself, so that it is reached whatever
            // the rounding of the interpolation.
            stop.target = c[hi];
        } else {
            const double span = static_cast<double>(s[hi]) - s[lo];
            const double part = span > 0 ? (x - s[lo]) / span : 0.0;
            stop.target = i == 0 ? static_cast<float>(part * c[hi])
                                 : static_cast<float>(c[lo] + (static_cast<double>(c[hi]) - c[lo]) * part);
        }
        break;
    }
    return stop;
}

// A prize numbered 3 runs for 1.2 s; zero or below gives 0 s, and the end values are then set on
// completion.
float DialogResult1::RevealDuration(Prize prize) {
    const int p = static_cast<int>(prize);
    if (p <= static_cast<int>(Prize::Star_4)) return std::max(0, p) * 0.4f;
    return 2.0f;
}

// Stops at the first checkpoint not reached, so the table must rise. A fill of 0.4 on the star
// ring gives 3 (0, 0.18 and 0.39); the leading 0 counts even for an empty ring.
int DialogResult1::CheckpointsPassed(float fill, const std::vector<float>& ring) {
    const float r = std::clamp(fill, 0.0f, 1.0f);
    int k = 0;
    while (k < static_cast<int>(ring.size()) && r >= ring[static_cast<size_t>(k)]) ++k;
    return k;
}

// A parameter of another type gives an empty Data; with no song the texts are blank and the
// difficulty is Normal.
void DialogResult1::Shown() {
    const auto* data = std::any_cast<DialogResult::Data>(&Parameter());
    _data = data ? *data : DialogResult::Data{};
    _revealDone = false;
    const Prize prize = _data.stat.prize;
    const bool medal = prize > Prize::Star_5;
    SetAllActive(_masterObjects, medal);
    SetAllActive(_studentObjects, !medal);

    const CfgSong* song = _data.cfgSong.get();
    const Difficulty difficulty = song ? song->Difficulty : Difficulty::Normal;
    if (auto* l = _txtSongName.get()) l->SetText(song ? song->SongName : "");
    if (auto* l = _txtSinger.get()) l->SetText(song ? song->Singer : "");
    if (auto* l = _txtDifficult.get()) l->SetText(engine::EnumName(difficulty));
    LoadCover();

    _scoreCur = _data.stat.score;
    engine::Color frame;
    if (auto* plate = _bgScore.get(); plate && _bgScoreFrame.For(prize, frame)) plate->color = frame;
    SetScoreMaster(0);
    SetScoreStudent(0);
    if (auto* star = _starView.get()) star->SetStar(0);
    if (auto* badge = _bestScore.get()) badge->SetActive(false);
    if (auto* view = _prizeView.get()) view->gameObject()->SetActive(false);

    _scoreArray = ThresholdsFor(difficulty);
    if (auto* image = _imageDifficult.get())
        image->color = difficulty == Difficulty::Hard      ? _difficultyFrame.hard
                       : difficulty == Difficulty::Extreme ? _difficultyFrame.extreme
                                                           : _difficultyFrame.normal;

    // The stop and the table below must come from the same master flag, because FXResult1 compares
    // the fill with that table.
    _ring = RingStopFor(difficulty, _scoreCur);
    if (auto* ring = _starsCircleStudent.get()) ring->SetActive(!_ring.master);
    if (auto* ring = _starsCircleMaster.get()) ring->SetActive(_ring.master);
    _arrayStarsCircle = RingTable(_ring.master);
    if (auto* fx = _fXResult1.get()) fx->ResetReveal();

    FadeIn(0.0f);
    if (_reveal.valid()) engine::StopRoutine(_reveal);
    _reveal = {};
    if (gameObject()->activeInHierarchy()) _reveal = engine::StartRoutine(this, Reveal());
}

void DialogResult1::LoadCover() {
    engine::Image* cover = _imgAvatar.get();
    if (!cover || !_data.cfgSong) return;
    // Nothing stands in the frame until the full cover arrives (a song without one keeps it empty).
    cover->sprite = nullptr;
    cover->color = _defaultCoverColor;
    cover->SetEnabled(false);
    // The cover may arrive after the page has gone or been shown for another song, so the callback
    // holds a weak reference and compares IDs before it touches the image.
    const int32_t wanted = _data.cfgSong->ID;
    engine::WeakRef<DialogResult1> self(this);
    auto show = [self, wanted](const engine::SpritePtr& sprite) {
        DialogResult1* page = self.get();
        if (!page || !sprite || !page->_data.cfgSong || page->_data.cfgSong->ID != wanted) return;
        if (engine::Image* image = page->_imgAvatar.get()) {
            image->sprite = sprite;
            image->color = engine::Color::white();
            image->SetEnabled(true);
        }
    };
    // A song that comes with the game has its cover in the game, as its song row does.
    if (_data.cfgSong->IsEmbedSong && EmbedSongAvatarLoader::IsInstanceValid()) {
        EmbedSongAvatarLoader::Instance()->LoadSong(_data.cfgSong, {}, [show](std::shared_ptr<SongAvatarAsset> asset) {
            if (asset) show(asset->bigAvatar ? asset->bigAvatar : asset->avatar);
        });
        // No download follows, even when the loader gives no asset; the frame then stays empty.
        return;
    }
    if (!SongCoverManager2::IsInstanceValid()) return;
    SongCoverManager2::Instance()->Download(
        _data.cfgSong, true, gameObject(),
        [show](std::shared_ptr<CfgSong>, SongCoverManager2::TexturePtr, SongCoverManager2::SpritePtr sprite) {
            show(sprite);
        },
        false);
}

engine::Routine DialogResult1::Reveal() {
    const float target = _ring.target;
    co_await engine::WaitForSeconds(REVEAL_DELAY);
    _prizeCur = static_cast<int32_t>(_data.stat.prize);
    const float d = RevealDuration(_data.stat.prize);
    if (auto* fx = _fXResult1.get()) {
        // Both effects get the same duration, so the ring and the count end together.
        fx->ProgressBarRunning(target, _scoreCur, _arrayStarsCircle, d);
        fx->ScoreRunning(_scoreCur, _data.stat.prize, _data.isBestScore, d);
    }
}

// FXResult1 calls this when its fade ends. The flag is set before the message goes out, so a
// listener that asks IsRevealDone sees true.
void DialogResult1::Close() {
    FadeDialog::Close();
    _revealDone = true;
    engine::Messenger::Send(InGameMessageType::HIDED_DIALOG_RESULT_1);
}

// n is the total of checkpoints passed so far, up to 8 on the medal ring.
void DialogResult1::ParseStars(int n) {
    if (auto* star = _starView.get()) star->SetStarAnim(n);
}

void DialogResult1::OnPrize() {
    if (auto* view = _prizeView.get()) view->SetPrize(_data.stat.prize);
}

void DialogResult1::OnNewBest() {
    if (auto* badge = _bestScore.get()) badge->SetActive(_data.isBestScore);
}

void DialogResult1::SetScoreMaster(int32_t v) {
    if (auto* label = _txtScoreMaster.get()) label->SetValue(v, "");
}

void DialogResult1::SetScoreStudent(int32_t v) {
    if (auto* label = _txtScoreStudent.get()) label->SetValue(v);
}
