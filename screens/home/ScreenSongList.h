#pragma once
// The home screen's song lists: a header with the standard and deluxe tabs over two song
// lists, each with its search box. The catalogue is split by the songs' deluxe flag; the lists
// are made again when the catalogue changes ("UPDATE_SONGLIST_FROM_REMOTE_VIEW").
//
// Placed into any scene by Build (the home scene calls it; tests build it on their own canvas).
#include <functional>
#include <memory>
#include <vector>

#include "content/CfgSong.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "shell/BaseScreenController.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
}  // namespace engine
class SongListView;

class ScreenSongList : public BaseScreenController {
public:
    enum class Tab { Standard = 0, Deluxe = 1 };

    // The songs to list; the default is the catalogue's available songs without the tutorial.
    using SongSource = std::function<std::vector<std::shared_ptr<CfgSong>>()>;

    static ScreenSongList* Build(engine::Transform* parent, engine::Vector2 size, SongSource source = {});

    engine::WeakRef<SongListView> _standardSongListView;
    engine::WeakRef<SongListView> _deluxeSongListView;
    engine::WeakRef<engine::Button> _btnStandard;
    engine::WeakRef<engine::Button> _btnDeluxe;

    void SwitchTab(Tab tab);
    Tab CurrentTab() const { return _tab; }
    SongListView* CurrentList() const;
    // Builds both lists from the source again.
    void OnRemakeSongList();
    // The new-release marks of both lists, from the catalogue and the player records.
    void SetupNotify();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateTabLooks();

    SongSource _source;
    Tab _tab = Tab::Standard;
};
