#pragma once
// A group of renderers that rarely change (a play field's ground and lanes): every renderer
// on this component's object and below it. Each camera that sees the group draws it once,
// over the camera's background, into a texture of the frame's size and then copies that
// texture each frame with blending off, until anything it shows changes: the camera, the
// viewport or the frame size, the background colour, or any triangle, vertex colour or
// texture of the group (a recolour, a moved or switched-off part, a new mesh).
//
// The group lies under every other renderer of the camera. Only a camera that clears to a
// solid colour caches it (the copy replaces what is below); other cameras draw it plainly.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Renderer;

class CachedLayer : public Component {
public:
    CachedLayer() = default;
    ~CachedLayer() override;

    // Whether `renderer` lies in an enabled layer (its object or one of its parents has one).
    static bool Contains(const Renderer& renderer);
    static bool AnyEnabled() { return !List().empty(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<CachedLayer*>& List();
    void Unlist();
    bool listed_ = false;
};

}  // namespace engine
