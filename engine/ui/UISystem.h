#pragma once
// The interface module's frame work, installed once when the first interface component is made:
//   EarlyUpdate  canvases follow the screen size; queued pointer and key events are delivered
//   PostLateUpdate  layout groups and fitters lay out; graphic cross-fades advance
//   overlay pass  root canvases draw in order, each tree in hierarchy order, clipped by masks
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Canvas2D;
class Graphic;

class UISystem {
public:
    static void EnsureInstalled();

    // One graphic as the interface pass sees it this frame, in draw order.
    struct Item {
        Graphic* graphic;
        Rect rect;  // screen pixels
        Rect clip;  // screen pixels; valid when hasClip
        bool hasClip;
        float alpha;
        bool blocksRaycasts;
        float scale;
    };
    // Every enabled graphic of the active root canvases in draw order (reused storage).
    static const std::vector<Item>& CollectGraphics();
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // Draws every canvas (what the overlay pass does).
    static void DrawCanvases(Canvas2D& canvas);
    // Graphics with a running cross-fade.
    static void RegisterFade(Graphic* g);
    // Number of graphics drawn by the last pass (culled ones excluded).
    static int lastDrawnGraphics();
};

}  // namespace engine
