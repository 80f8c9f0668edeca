#pragma once
// The home screen's song lists: a header with the standard and deluxe tabs over two song
// lists, each with its search box. The catalogue is split by the songs' deluxe flag; the lists
// are made again when the catalogue changes ("UPDATE_SONGLIST_FROM_REMOTE_VIEW").
//
// Placed into any scene by Build (the home scene calls it; tests build it on their own canvas).
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "content/CfgSong.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "shell/BaseScreenController.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Transform;
}  // namespace engine
class SongListView;
class SongList_Tab;
class TutorialManager;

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
    engine::WeakRef<SongList_Tab> _tabs;
    // The first-run tutorial's home tooltips (may be none).
    engine::WeakRef<TutorialManager> _tutorial;
    // The screen builds its lists when it starts; off where the home scene shows it (OnShow).
    bool showOnStart = true;

    // Rebuilds both lists when the catalogue changed since the last show, or on the first show
    // of this screen; the first show also starts the home tooltips 0.15 s later.
    void OnShow(const std::any& parameter) override;
    static void SetDirty() { _isDirty = true; }
    static bool IsDirty() { return _isDirty; }
    static void ResetStatics() {
        _isDirty = true;
        _isStandardTab = true;
    }
    // The tab the home screen opens on (process-wide, the last chosen one).
    static bool IsStandardTab() { return _isStandardTab; }
    void ShowSongList(bool scrollToLastPos);
    // Marks the lists dirty and rebuilds them now, or once the standard list has finished its
    // build in progress.
    void RemakeSongList();
    // A new song was collected: row states only, the lists are rebuilt at the next show.
    void OnGotNewSong();
    // The header's ends: the profile dialog and the settings dialog.
    engine::WeakRef<engine::Button> _btnProfile;
    engine::WeakRef<engine::Button> _btnSettings;

    void SwitchTab(Tab tab);
    Tab CurrentTab() const { return _tab; }
    SongListView* CurrentList() const;
    // Builds both lists from the source again (the remote catalogue update).
    void OnRemakeSongList() { RemakeSongList(); }
    // The new-release marks of both lists, from the catalogue and the player records.
    void SetupNotify();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateTabLooks();
    engine::Task<void> C_TutorialHandOff(engine::CancellationToken life);
    void SetListsScrollable(bool on);
    std::vector<std::shared_ptr<CfgSong>> Songs() const;

    bool _isFirstShow = true;
    static inline bool _isDirty = true;
    static inline bool _isStandardTab = true;

    SongSource _source;
    Tab _tab = Tab::Standard;
};
