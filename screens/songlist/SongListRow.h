#pragma once
// A wrapper of one song row object in a laid-out list (the result dialog's songs): it shows or
// hides the row's content, and the second row of a list in the play scene is made taller and
// gets its focus marker.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine
class SongItemView;

class SongListRow : public engine::Component {
public:
    static constexpr float FOCUSED_ROW_HEIGHT = 280;

    engine::WeakRef<engine::GameObject> _content;
    engine::WeakRef<SongItemView> _songItemView;
    engine::WeakRef<engine::RectTransform> _rectSongItemView;
    engine::WeakRef<engine::Transform> _songTabFocus;

    SongItemView* View() const { return _songItemView.get(); }
    // Sets the content active when the row object is active and the content differs.
    void Show(bool isShow);
    bool IsShowing() const;

protected:
    void Start() override;
};
