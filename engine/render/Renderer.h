#pragma once
// The base of everything the cameras draw: sorting keys, a shared material and an optional
// per-object property block. Enabled renderers on active objects are drawn every frame.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderSink.h"

namespace engine {

class Renderer : public Component {
public:
    ~Renderer() override;

    // Painter's order: sortingLayerID, then sortingOrder (higher on top), then far before near.
    int sortingLayerID = 0;
    int sortingOrder = 0;

    const MaterialPtr& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(MaterialPtr material) {
        sharedMaterial_ = std::move(material);
        ownsMaterial_ = false;
    }
    // This renderer's own copy of its material, made on first use (the shared one is untouched).
    Material* material();
    void SetMaterial(MaterialPtr material) {
        sharedMaterial_ = std::move(material);
        ownsMaterial_ = true;
    }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Copies this renderer's block into `out` (empty when none was set).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // Drawn by the last camera pass (inside its view, enabled, active).
    bool isVisible() const { return visible_; }

    // World-space triangles for the current pass.
    virtual void Render(RenderSink& sink) = 0;
    // The point that orders this renderer by depth (its transform's position by default).
    virtual Vector3 SortPoint() const;

    // Every enabled renderer on an active object.
    static const std::vector<Renderer*>& Enabled();

    // The tint of draws: the block's "_Color" over the material's, times `baseColor`.
    Color ResolveColor(Color baseColor) const;
    // The block's "_MainTex" over the material's; null when neither has one.
    Texture* ResolveTexture() const;

protected:
    Renderer();
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderPipeline;
    void Unlist();
    MaterialPtr sharedMaterial_;
    bool ownsMaterial_ = false;
    MaterialPropertyBlock block_;
    bool visible_ = false;
    // Its place in the list of enabled renderers, or -1.
    int32_t listIndex_ = -1;
};

}  // namespace engine
