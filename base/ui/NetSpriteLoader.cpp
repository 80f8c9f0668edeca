/*
 * Start hides the target, begins the load and leaves the rest to a completion callback, which sets
 * the sprite and then shows the target. The two subclasses supply only the access to the target
 * and look the component up on each call. The handle is kept as a member because OnDestroy must
 * release it.
 */
#include "base/ui/NetSpriteLoader.h"

#include "base/core/MyDebug.h"
#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void NetSpriteLoaderBase::Start() {
    if (!HasTarget()) return;
    SetTargetShown(false);
    _operationHandle = engine::Addressables::LoadAssetAsync(_spriteRef, "sprite");
    engine::WeakRef<NetSpriteLoaderBase> self(this);
    // The callback keeps its own copy of the key, so its log lines do not read a component that
    // may be gone.
    const std::string key = _spriteRef.RuntimeKey();
    _operationHandle.Completed([self, key](const engine::AsyncOperationHandle& handle) {
        switch (handle.Status()) {
            case engine::AsyncOperationStatus::Failed:
                MyDebug::LogError("Load " + key + " status is Error");
                return;
            case engine::AsyncOperationStatus::Succeeded:
                break;
            default:
                MyDebug::LogInfo("Load " + key + " status is default");
                return;
        }
        NetSpriteLoaderBase* me = self.get();
        // The image or renderer can also be removed during the load, so it is checked again.
        if (!me || !me->HasTarget()) return;
        me->SetTargetSprite(handle.ResultAs<engine::Sprite>());
        me->SetTargetShown(true);
    });
}

void NetSpriteLoaderBase::OnDestroy() {
    // Without a target Start began no load, and there is nothing to release.
    if (_operationHandle.IsValid()) engine::Addressables::Release(_operationHandle);
}

bool NetImageAtlas::HasTarget() const {
    return GetComponent<engine::Image>() != nullptr;
}
void NetImageAtlas::SetTargetShown(bool shown) {
    if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(shown);
}
void NetImageAtlas::SetTargetSprite(const engine::SpritePtr& sprite) {
    if (auto* image = GetComponent<engine::Image>()) image->sprite = sprite;
}

bool NetSpriteAtlas::HasTarget() const {
    return GetComponent<engine::SpriteRenderer>() != nullptr;
}
void NetSpriteAtlas::SetTargetShown(bool shown) {
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetEnabled(shown);
}
void NetSpriteAtlas::SetTargetSprite(const engine::SpritePtr& sprite) {
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetSprite(sprite);
}
