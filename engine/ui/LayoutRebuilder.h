#pragma once
// Runs layouts. Every frame (before drawing) each outermost layout controller lays out its
// subtree; ForceRebuildLayoutImmediate does it at once for one subtree, so that sizes are
// right in the same frame (after setting a label's text, for instance).
//
// A pass per axis, horizontal first (text heights depend on widths): sizes are gathered
// from the leaves up, then positions and sizes are set from the top down.
namespace engine {

class Component;
class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Called by the interface module every frame.
    static void UpdateAll();

    // Layout controllers (groups and fitters) register themselves when made.
    static void Register(Component* controller);
    static void Unregister(Component* controller);
};

}  // namespace engine
