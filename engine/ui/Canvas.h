#pragma once
// The root of an interface tree, drawn over the cameras in screen pixels. Its rectangle covers
// the screen; with a CanvasScaler on the same object the canvas units are scaled from a
// reference resolution. Canvases draw by sortingOrder, then in creation order; inside a canvas
// the hierarchy order decides (later siblings on top).
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0 };

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    // Screen pixels per canvas unit (set by a CanvasScaler when there is one).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s);
    RectTransform* rectTransform() const;
    // A canvas under another canvas draws as part of its parent's tree.
    bool isRootCanvas() const;

    // Lays every root canvas out for the current screen size (the interface pass does this
    // before events and drawing; call it after changing the screen in a test).
    static void ForceUpdateCanvases();
    // Root canvases in draw order.
    static const std::vector<Canvas*>& RootCanvasesInOrder();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    float scaleFactor_ = 1.0f;
    uint64_t order_ = 0;
};

}  // namespace engine
