/*
 * Draws a panel labelled "Ad" from an overlay pass that is registered once. Each draw asks the
 * current ad service afresh what is on screen, so no ad state is kept here.
 */
#include "engine/platform/AdPlaceholder.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/Services.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Text.h"

namespace engine {
namespace {

// survives Engine::Reset: its per-frame work and reset hook stay registered
bool g_installed = false;

void Draw(Canvas2D& canvas) {
    // The cast gives null for any other ad service, and nothing is drawn then.
    auto* local = dynamic_cast<LocalAdMediation*>(&Services::Ads());
    if (!local) return;
    std::optional<LocalAdMediation::OnScreenAd> ad = local->OnScreen();
    if (!ad) return;
    const float width = static_cast<float>(canvas.width());
    const float height = static_cast<float>(canvas.height());
    Rect panel{0, 0, width, height};
    if (ad->kind == AdKind::Banner) {
        // Without a known density, 160 dpi makes one unit one pixel. At 320 dpi the banner is 100
        // pixels high, limited to the canvas height.
        const float dpi = Screen::dpi() > 0 ? Screen::dpi() : 160.0f;
        panel.height = std::min(height, 50.0f * dpi / 160.0f);
    }
    canvas.FillRect(panel, Color::FromBytes(16, 16, 22, 242));
    TextSettings text;
    // Limited by height and width: a 100 pixel strip on a 1080 pixel canvas gives min(50, 129.6) =
    // 50.
    text.fontSize = std::max(12, static_cast<int>(std::min(panel.height * 0.5f, width * 0.12f)));
    text.bold = true;
    text.alignment = TextAnchor::MiddleCenter;
    text.richText = false;
    text.color = Color::FromBytes(235, 235, 240);
    canvas.DrawText("Ad", panel, text);
}

}  // namespace

void AdPlaceholder::Install() {
    if (g_installed) return;
    g_installed = true;
    RenderPipeline::AddOverlayPass(kOverlayOrder, Draw);
}

bool AdPlaceholder::IsInstalled() {
    return g_installed;
}

}  // namespace engine
