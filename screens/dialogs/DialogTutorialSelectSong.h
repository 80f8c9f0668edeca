#pragma once
// The first-run song choice: the tutorial songs in a list whose first row starts its preview by
// itself. The player's choice is stored as the selected tutorial song, the first-run step moves
// on, and the list starts that song as any song of the home lists.
//
//   DialogTutorialSelectSong::Show();   // the home scene, for a brand-new player
#include <memory>
#include <vector>

#include "base/dialogs/FadeDialog.h"
#include "engine/core/Object.h"

class CfgSong;
class SongListView;

class DialogTutorialSelectSong : public FadeDialog {
public:
    static constexpr float CLOSE_FADE = 0.15f;
    static constexpr const char* APPEAR_EVENT = "fn_song_choose_screen_appear";

    engine::WeakRef<SongListView> _songListView;

    // Opens the dialog on the game's dialog front end.
    static void Show();
    // The songs offered: the catalogue's tutorial songs (up to four, in catalogue order), else
    // its first song.
    static std::vector<std::shared_ptr<CfgSong>> OfferedSongs();

    void Shown() override;
    void OnTouchPlayASong(const CfgSong& cfgSong, int index);
    // The song choice is a new player's home: the back key ends the game, as it does at home.
    void OnKeyBack() override;
};
