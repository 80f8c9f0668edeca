/*
 * Keeps one list of the layers that are enabled now and tells whether a renderer lies in one, by
 * comparing each transform from the renderer's own up to the root with the listed layers.
 */
#include "engine/render/CachedLayer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<CachedLayer*>& CachedLayer::List() {
    // survives Engine::Reset: the live components of its kind; each takes itself off when destroyed
    static std::vector<CachedLayer*> list;
    return list;
}

CachedLayer::~CachedLayer() {
    Unlist();
}

void CachedLayer::OnEnable() {
    if (!listed_) {
        List().push_back(this);
        listed_ = true;
    }
}

void CachedLayer::OnDisable() {
    Unlist();
}

void CachedLayer::Unlist() {
    // Disabling and destruction both end here, so a layer already taken off must pass through
    // without effect.
    if (!listed_) return;
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    listed_ = false;
}

bool CachedLayer::Contains(const Renderer& renderer) {
    const auto& layers = List();
    if (layers.empty()) return false;
    for (const Transform* t = renderer.transform(); t; t = t->parent())
        for (const CachedLayer* layer : layers)
            if (layer->transform() == t) return true;
    return false;
}

}  // namespace engine
