/*
 * One routine does the work: a frame after Start it opens the overlay, settles the transition kind
 * and passes the overlay to the matching transition component. The static LoadingType is the
 * input; whoever loads this scene must set it first, and the routine itself may change it at
 * start-up. The transitions sit on the same object as the controller, which is how the routine
 * finds them. Status text and cover download follow once the transition has been started, not once
 * it has ended.
 */
#include "shell/scenes/SceneLoading.h"

#include "base/core/SystemHelper.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/SongCoverManager2.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayingSong.h"
#include "shell/PlayerMe.h"
#include "shell/ShellAnalytics.h"
#include "shell/TutorialStepLogic.h"
#include "shell/cloud/PlayerCloudSync.h"
#include "shell/scenes/DialogLoading.h"
#include "shell/scenes/LoadingTransitions.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/ShellLook.h"

void SceneLoading::Build() {
    // Run looks the transitions up on its own object and calls Perform on the result unchecked, so
    // each kind handled there needs its component added here.
    auto* object = engine::GameObject::Create("SceneLoading");
    object->AddComponent<Loading_Slash2Home>();
    object->AddComponent<Loading_Slash2ActionPhase>();
    object->AddComponent<Loading_Home2ActionPhase>();
    object->AddComponent<Loading_ActionPhase2Home>();
    object->AddComponent<Loading_ReloadActionPhase>();
    auto* scene = object->AddComponent<SceneLoading>();
    engine::Canvas* canvas = shelllook::MakeCanvas("LoadingStatusCanvas", nullptr, DialogLoading::SORTING_ORDER + 1);
    scene->_statusLabel =
        shelllook::MakeLabel("Status", canvas->transform(), {0.5f, 0.0f}, {0.5f, 0.0f}, "", 26, {0, 330}, {640, 90});
}

void SceneLoading::Start() {
    engine::StartRoutine(this, Run());
}

engine::Routine SceneLoading::Run() {
    co_await engine::NextFrame();
    DialogLoading* overlay = MySceneManager::OpenOverlay();
    // Player data is loaded only on the way in from the splash. The tutorial test comes after
    // LoadModels, since it judges the player just loaded.
    if (LoadingType == ::LoadingType::Splash_To_Home) {
        if (PlayerMe* me = PlayerMe::Instance()) {
            me->LoadModels();
            if (SystemHelper::IsOnline()) PlayerCloudSync::FetchCloudData();
            // Changed before the switch, so a player who had picked a tutorial song goes straight
            // to play. The field is static: the test at the end of the routine sees the new kind
            // too.
            if (TutorialStepLogic::IsStep2_Selected1TutorialSong(me))
                LoadingType = ::LoadingType::Splash_To_ActionPhase;
        }
    }
    // Stays null for the ways home and for a retry, which therefore download no cover.
    std::shared_ptr<CfgSong> songToWarm;
    // A reference, not a copy: reading it after Perform shows the song that is current by then.
    const auto& playing = GlobalSharedData::PlayingSong;
    switch (LoadingType) {
        case ::LoadingType::Splash_To_Home:
            _txtStatus = "Downloading SongList";
            // The tutorial transition is a Loading_Slash2Home too: take the exact one.
            for (auto* c : gameObject()->GetComponents<Loading_Slash2Home>())
                if (!dynamic_cast<Loading_Slash2ActionPhase*>(c)) {
                    // Stored before Perform in each case, so Started() already names the
                    // transition while Perform runs.
                    _started = c;
                    c->Perform(overlay);
                    break;
                }
            break;
        case ::LoadingType::Splash_To_ActionPhase: {
            auto song = TutorialStepLogic::GetSelectedSong();
            // With no selected song the second line is just "Downloading " with an empty name.
            _txtStatus = "Downloading SongList\nDownloading " + (song ? song->SongName : std::string());
            auto* transition = gameObject()->GetComponent<Loading_Slash2ActionPhase>();
            _started = transition;
            transition->Perform(overlay);
            // Read after Perform, so a playing song set up by the transition wins; the selected
            // song is the fallback.
            songToWarm = playing && playing->CfgSong ? playing->CfgSong : song;
            break;
        }
        case ::LoadingType::Home_To_ActionPhase: {
            // Taken as an own shared pointer before Perform, so the transition and the cover
            // download get the same song even if the shared one changes.
            auto song = playing ? playing->CfgSong : nullptr;
            _txtStatus = "Downloading " + (song ? song->SongName : std::string());
            auto* transition = gameObject()->GetComponent<Loading_Home2ActionPhase>();
            _started = transition;
            transition->Perform(overlay, song);
            songToWarm = song;
            break;
        }
        case ::LoadingType::ActionPhase_To_Home: {
            _txtStatus = "Back to Home";
            auto* transition = gameObject()->GetComponent<Loading_ActionPhase2Home>();
            _started = transition;
            transition->Perform(overlay);
            ShellAnalytics::Get().FunnelOnce("fn_first_result_to_home_loading");
            break;
        }
        case ::LoadingType::Reload_ActionPhase: {
            _txtStatus = "Retrying";
            auto* transition = gameObject()->GetComponent<Loading_ReloadActionPhase>();
            _started = transition;
            transition->Perform(overlay);
            break;
        }
        // An unlisted kind starts nothing, and the label keeps its empty text.
        default:
            co_return;
    }
    if (_statusLabel) _statusLabel->SetText(_txtStatus);
    if (LoadingType == ::LoadingType::Splash_To_ActionPhase || LoadingType == ::LoadingType::Home_To_ActionPhase) {
        ShellAnalytics::Get().FunnelOnce("fn_loading_to_1_start_game");
        if (!RunFlag::CONTENT_TOOL && songToWarm)
            if (SongCoverManager2* covers = SongCoverManager2::Instance())
                covers->Download(songToWarm, true, gameObject(), nullptr, false);
    }
}
