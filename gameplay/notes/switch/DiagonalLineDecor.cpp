/*
 * Shows and hides the line by toggling its renderer, writing only when the state changes; with the
 * renderer gone, it counts as hidden.
 */
#include "gameplay/notes/switch/DiagonalLineDecor.h"

#include "engine/render/Renderer.h"

void DiagonalLineDecor::ShowMe() {
    if (engine::Renderer* r = _meshRenderer.get())
        if (!r->enabled()) r->SetEnabled(true);
}

void DiagonalLineDecor::HideMe() {
    if (engine::Renderer* r = _meshRenderer.get())
        if (r->enabled()) r->SetEnabled(false);
}

bool DiagonalLineDecor::IsShown() const {
    const engine::Renderer* r = _meshRenderer.get();
    return r && r->enabled();
}
