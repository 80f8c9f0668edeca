#pragma once
// What the local ad stand-in shows in the window: while a full-screen ad is "on screen" a dark
// panel over the whole frame with the text "Ad", and while only a banner is, a dark strip of
// banner height (50 density-independent pixels) along the bottom edge with the same text.
//
// Drawn as an overlay pass of the render module, above the interface canvases and below the
// developer overlay, for whichever LocalAdMediation is the current ad service. The stand-in
// installs it when it starts (LocalAdMediation::Initialize); Install may also be called at
// start-up. It draws nothing while no ad is on screen, or when another ad service is set.
namespace engine {

class AdPlaceholder {
public:
    static constexpr int kOverlayOrder = 900;
    // Registers the overlay pass once; later calls do nothing.
    static void Install();
    static bool IsInstalled();
};

}  // namespace engine
