/*
 * Offers a new player a few songs and records which one is picked. Shown gives the song list its
 * data and a play callback, then fades in and reports the appearance to analytics. The callback
 * leads to OnTouchPlayASong, which stores the choice, closes the dialog and reports the song with
 * its row index.
 */
#include "screens/dialogs/DialogTutorialSelectSong.h"

#include "base/core/MyDebug.h"
#include "base/dialogs/UIManager.h"
#include "content/CfgSong.h"
#include "content/providers/MyConfigManager.h"
#include "engine/core/Engine.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/dialogs/ScreenAnalytics.h"
#include "screens/songlist/SongListView.h"
#include "shell/PlayerMe.h"
#include "shell/ShellAnalytics.h"

void DialogTutorialSelectSong::Show() {
    // The front end has to exist before a dialog can be shown on it; Ensure returns the live one
    // if there is one.
    GameDialogs::Ensure();
    UIManager::ShowDialog(UIDialogName::DialogTutorialSelectSong);
}

std::vector<std::shared_ptr<CfgSong>> DialogTutorialSelectSong::OfferedSongs() {
    MyConfigManager* config = MyConfigManager::Instance();
    // Without a config manager the list is empty, and Shown still opens the dialog.
    return config ? config->Get4TutorialSongs() : std::vector<std::shared_ptr<CfgSong>>{};
}

void DialogTutorialSelectSong::Shown() {
    if (SongListView* list = _songListView.get()) {
        SongListView::Data data(OfferedSongs(), false);
        data.playMp3ReviewOf1stSong = true;
        // The list keeps the callback, so it holds a weak handle and does nothing once the dialog
        // is gone.
        engine::WeakRef<DialogTutorialSelectSong> self(this);
        data.onTouchPlay = [self](const CfgSong& song, int index) {
            if (DialogTutorialSelectSong* dialog = self.get()) dialog->OnTouchPlayASong(song, index);
        };
        list->Show(std::move(data));
    }
    FadeIn(0.0f);
    ShellAnalytics::Get().FunnelOnce(APPEAR_EVENT);
}

void DialogTutorialSelectSong::OnTouchPlayASong(const CfgSong& cfgSong, int index) {
    // The choice is stored before the list starts the song: the move to play reads the step to
    // set up the first-run tutorial.
    if (PlayerMe* me = PlayerMe::Instance()) {
        me->SetSelectedTutorialSong(cfgSong.ID);
        me->SetSequenceTutorialStep(SequenceTutorialStep::Step2_Selected1TutorialSong);
    }
    FadeOutAndClose(CLOSE_FADE);
    if (auto& event = ScreenAnalytics::Installed().songChooseScreen) event(cfgSong.ID, index);
}

void DialogTutorialSelectSong::OnKeyBack() {
    MyDebug::Log("Back key at the first song choice: the game ends");
    engine::Engine::Get().RequestQuit();
}
