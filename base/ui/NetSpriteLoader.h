#pragma once
// Sprites loaded from the addressable store into an interface image (NetImageAtlas) or a 2D
// sprite renderer (NetSpriteAtlas) when the object starts. The target is switched off while
// the sprite loads and shown once it is there; a failed load leaves it off. The loaded
// sprite is released when the component is destroyed, and a load that completes after that
// touches nothing.
#include "engine/assets/AssetReference.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class NetSpriteLoaderBase : public engine::Component {
public:
    engine::AssetReference _spriteRef;
    const engine::AsyncOperationHandle& OperationHandle() const { return _operationHandle; }

protected:
    void Start() override;
    void OnDestroy() override;
    // The target on this object; false when there is none.
    virtual bool HasTarget() const = 0;
    virtual void SetTargetShown(bool shown) = 0;
    virtual void SetTargetSprite(const engine::SpritePtr& sprite) = 0;

private:
    engine::AsyncOperationHandle _operationHandle;
};

class NetImageAtlas : public NetSpriteLoaderBase {
protected:
    bool HasTarget() const override;
    void SetTargetShown(bool shown) override;
    void SetTargetSprite(const engine::SpritePtr& sprite) override;
};

class NetSpriteAtlas : public NetSpriteLoaderBase {
protected:
    bool HasTarget() const override;
    void SetTargetShown(bool shown) override;
    void SetTargetSprite(const engine::SpritePtr& sprite) override;
};
