#include "screens/home/HomeScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "screens/home/ScreenSongList.h"
#include "screens/songlist/SongListView.h"
#include "shell/PlayerMe.h"
#include "shell/scenes/GameManager.h"
#include "shell/scenes/HomeScene.h"

void HomeScreens::Register() {
    SongListView::SetStartGameHook([](std::shared_ptr<CfgSong> song, Genre genre, Difficulty difficulty) {
        GameManager::HomeGoToActionPhase(song, "play_button", genre, difficulty, 0.2f);
    });
    SongListView::SetPrizeLookup([](int32_t songId) {
        if (!PlayerMe::IsInstanceValid()) return Prize::Star_0;
        const SongStatModel* stat = PlayerMe::Instance()->FindSongStat(songId);
        return stat ? stat->prize : Prize::Star_0;
    });
    HomeScene::AddBuilder("song-lists", [](engine::Scene&) {
        engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::EventSystem::EnsureExists();
        const engine::Vector2 size{static_cast<float>(engine::Screen::width()),
                                   static_cast<float>(engine::Screen::height())};
        ScreenSongList::Build(canvas->transform(), size);
    });
}
