#pragma once
// The tab switch of the home screen: the two lists stand side by side in one container that
// slides to the chosen list, while the highlight moves to the chosen tab and the selected
// looks cross-fade. Both lists are visible while sliding; at the end only the chosen one is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine
class SongListView;

class SongList_Tab : public engine::Component {
public:
    engine::WeakRef<engine::RectTransform> _songListContainer;
    engine::WeakRef<engine::CanvasGroup> _standardSongList;
    engine::WeakRef<engine::CanvasGroup> _deluxeSongList;
    engine::WeakRef<engine::Image> _imglightEffect;
    engine::WeakRef<engine::CanvasGroup> _standardTabSeleted;
    engine::WeakRef<engine::CanvasGroup> _deluxeTabSeleted;
    engine::Color _standardLightColor = engine::Color::white();
    engine::Color _deluxeLightColor = engine::Color::white();
    engine::WeakRef<engine::RectTransform> _standardLightPosition;
    engine::WeakRef<engine::RectTransform> _deluxeLightPosition;
    float _tweenDuration = 0.3f;
    // The width the container slides by (one list's width).
    float listWidth = 0;

    void SetTab(bool isStandardTab);
    const engine::SequencePtr& Transition() const { return _tweenTransition; }

protected:
    void OnDestroy() override;

private:
    engine::SequencePtr _tweenTransition;
};
