/*
 * Maps the streak level and its progress to a phase of the play. StreakFormula calls
 * CheckingForChangingPhase as the streak moves, and ChangPhaseTo stores a new phase, copies it to
 * GameStaticObj and only then sends the message.
 */
#include "gameplay/play/rules/PhaseTrigger.h"

#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"

namespace {
// A fresh game after Engine::Reset.
const engine::ResetRegistrar kResetStatics([] { PhaseTrigger::CurrentPhase = Phase::Begin; });
}  // namespace

void PhaseTrigger::CheckingForChangingPhase(Difficulty songDifficulty, int32_t curStreakBonus,
                                            float curStreakOnProgress) {
    const bool normal = songDifficulty == Difficulty::Normal;
    // Phase_2 and Phase_3 are out of reach from Begin; Phase_1 has to come first.
    if (CurrentPhase != Phase::Begin) {
        if (curStreakBonus >= (normal ? 3 : 4)) {
            ChangPhaseTo(Phase::Phase_3);
            return;
        }
        if (curStreakBonus == (normal ? 2 : 3)) {
            ChangPhaseTo(Phase::Phase_2);
            return;
        }
    }
    // On Normal, level 1 runs from streak 0 to 10, so 0.5 is met at streak 5.
    if ((normal && curStreakBonus == 1 && curStreakOnProgress >= 0.5f) || (!normal && curStreakBonus == 2))
        ChangPhaseTo(Phase::Phase_1);
}

void PhaseTrigger::ChangPhaseTo(Phase newPhase) {
    // The same phase is asked for touch after touch; without this check each one would send the
    // message again.
    if (newPhase == CurrentPhase) return;
    CurrentPhase = newPhase;
    GameStaticObj::SetCurrentPhase(newPhase);
    engine::Messenger::Send(InGameMessageType::ON_CHANGE_PHASE, newPhase, ANNOUNCE_DELAY);
}

void PhaseTrigger::ResetToBegin() {
    CurrentPhase = Phase::Begin;
    GameStaticObj::SetCurrentPhase(Phase::Begin);
}
