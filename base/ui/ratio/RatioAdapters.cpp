/*
 * Fits layouts to the screen by reading its ratio, scale class or pixel size and writing
 * positions, scales or fitter settings. The Apply adapters choose once, as they awake or start;
 * the Refresh and Update ones poll, but return early until the value they last acted on changes.
 * The safe-area drop watches its rectangle's size version instead, and the camera framing is
 * recomputed in each LateUpdate.
 */
#include "base/ui/ratio/RatioAdapters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/core/MyDebug.h"
#include "base/dialogs/RectTransformExtensions.h"
#include "base/ui/UIHelper.h"
#include "base/ui/ratio/DetectDeviceRatio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

// ---- ChangePosIfRatio ----

void ChangePosIfRatio::Start() {
    // Both snapshots come before the first Refresh, which may overwrite this rectangle; pulled
    // later, the original could already be the alternative. Later changes to the _newPos rectangle
    // are not followed.
    _oriPosition.PullFromTransform(RectTransformExtensions::AsRectTransform(transform()));
    _newPosition.PullFromTransform(_newPos.get());
    Refresh();
}

void ChangePosIfRatio::Refresh() {
    _curRatio = DetectDeviceRatio::GetCurrentRatio();
    // _lastRatio starts at 0, so the first call gets through for any real screen ratio, later ones
    // only after a change of more than 0.001.
    if (std::fabs(_lastRatio - _curRatio) <= 0.001f) return;
    _lastRatio = _curRatio;
    engine::RectTransform* own = RectTransformExtensions::AsRectTransform(transform());
    if (!own) return;
    if (_curRatio > _ratio && _newPos)
        _newPosition.PushToTransform(own);
    else
        _oriPosition.PushToTransform(own);
}

// ---- MultiAspectRatioFilter ----

void MultiAspectRatioFilter::Apply() {
    auto* fitter = GetComponent<engine::AspectRatioFitter>();
    if (!fitter) return;
    float picked = iphone8;
    switch (DetectDeviceRatio::CurrentScaleClass()) {
        case ScreenScaleClass::Tall:
            picked = iphoneX;
            break;
        case ScreenScaleClass::Standard:
            picked = iphone8;
            break;
        case ScreenScaleClass::Wide:
            picked = ipad;
            break;
    }
    // A ratio left at 0 keeps the fitter's own value: with ipad at 0, a Wide screen changes
    // nothing.
    if (picked > 0) fitter->aspectRatio = picked;
}

// ---- MultiRatioPosition ----

void MultiRatioPosition::Apply() {
    engine::RectTransform* picked = nullptr;
    switch (DetectDeviceRatio::CurrentScaleClass()) {
        case ScreenScaleClass::Tall:
            picked = posIphoneX.get();
            break;
        case ScreenScaleClass::Standard:
            picked = posIphone8.get();
            break;
        case ScreenScaleClass::Wide:
            picked = posIpad.get();
            break;
    }
    engine::RectTransform* target = content.get();
    if (!picked || !target) return;
    // Anchors go first because the anchored position and size delta are relative to them. Pivot,
    // rotation and scale stay the target's own.
    target->SetAnchorMin(picked->anchorMin());
    target->SetAnchorMax(picked->anchorMax());
    target->SetAnchoredPosition(picked->anchoredPosition());
    target->SetSizeDelta(picked->sizeDelta());
}

// ---- MultiRationPositionWorld ----

void MultiRationPositionWorld::Apply() {
    engine::Transform* target = content.get();
    if (!target) return;
    const ::DeviceRatio ratio = DetectDeviceRatio::DeviceRatio;
    // IphoneX keeps the content where it is, even when _positions has an entry for it.
    if (ratio == ::DeviceRatio::IphoneX) return;
    // A filled list replaces the templates altogether: with two entries and a ratio of value 2,
    // nothing moves and no template is tried.
    if (!_positions.empty()) {
        const auto index = static_cast<size_t>(ratio);
        if (index < _positions.size()) target->SetLocalPosition(_positions[index]);
        return;
    }
    engine::Transform* picked = nullptr;
    switch (ratio) {
        case ::DeviceRatio::Ipad:
            picked = posIpad.get();
            break;
        case ::DeviceRatio::IpadPro:
            picked = posIpadPro.get();
            break;
        case ::DeviceRatio::FullHD:
            picked = posIphone8.get();
            break;
        case ::DeviceRatio::IphoneX:
            break;
    }
    if (!picked) return;
    target->SetLocalPosition(picked->localPosition());
    target->SetLocalRotation(picked->localRotation());
    target->SetLocalScale(picked->localScale());
}

// ---- SafeAreaLocalMove ----

void SafeAreaLocalMove::Awake() {
    tr = transform();
}

void SafeAreaLocalMove::Start() {
    ApplyOffset();
    if (auto* rect = engine::AsRectTransform(transform())) _sizeVersion = rect->sizeVersion();
}

void SafeAreaLocalMove::ApplyOffset() {
    const engine::Rect safe = engine::Screen::safeArea();
    char line[160];
    std::snprintf(line, sizeof(line), "[SafeArea] Top inset = %.1fpx (Screen %dx%d)", static_cast<double>(safe.y),
                  engine::Screen::width(), engine::Screen::height());
    MyDebug::LogInfo(line);
    engine::Transform* t = tr.get();
    // hasMoved stops a second call from lowering the object again. The height must exceed the
    // threshold: at the defaults 2202 pixels stays put, while 2203 takes y from 1.0 to 0.74. The
    // inset is logged but plays no part.
    if (!t || hasMoved || static_cast<float>(engine::Screen::height()) <= screenHeightThreshold) return;
    engine::Vector3 p = t->localPosition();
    _restY = p.y;
    p.y = _restY - moveDownAmount;
    t->SetLocalPosition(p);
    hasMoved = true;
    std::snprintf(line, sizeof(line), "[SafeArea] Object moved down by %g units", static_cast<double>(moveDownAmount));
    MyDebug::LogInfo(line);
}

void SafeAreaLocalMove::LateUpdate() {
    auto* rect = engine::AsRectTransform(transform());
    if (!rect || !hasMoved || rect->sizeVersion() == _sizeVersion) return;
    _sizeVersion = rect->sizeVersion();
    // Put the object back where it rested before moving it again, so that each new size
    // lowers it once, not once more.
    if (engine::Transform* t = tr.get()) {
        engine::Vector3 p = t->localPosition();
        p.y = _restY;
        t->SetLocalPosition(p);
    }
    // Cleared so that ApplyOffset gets past its guard; if the screen is no longer tall enough, the
    // object stays at _restY.
    hasMoved = false;
    ApplyOffset();
}

// ---- SupportVeryWidthScreen ----

void SupportVeryWidthScreen::Update() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (std::fabs(w - resolution.x) <= 0.01f && std::fabs(h - resolution.y) <= 0.01f) return;
    resolution = {w, h};
    engine::RectTransform* content = _content.get();
    if (!content) return;
    // 1920x1080 sits exactly on the limit and gets 1; 2400x1080 (2.22) gets the inverse of
    // CalculateScale.
    const float s = w / h > 1.7777778f ? 1.0f / UIHelper::CalculateScale() : 1.0f;
    content->SetLocalScale({s, s, 1});
}

// ---- ResponsiveSupport ----

void ResponsiveSupport::Start() {
    _aspectRatioFitter = GetComponent<engine::AspectRatioFitter>();
    Refresh();
}

void ResponsiveSupport::Refresh() {
    _curRatio = DetectDeviceRatio::GetCurrentRatio();
    if (Near(_lastRatio, _curRatio)) return;
    _lastRatio = _curRatio;
    engine::AspectRatioFitter* fitter = _aspectRatioFitter.get();
    // Near counts as equal: at the defaults 0.7495 already takes this branch, 0.748 does not.
    if (LargeOrEquals(_curRatio, _ipadRatio)) {
        if (!fitter) return;
        fitter->aspectMode = engine::AspectMode::HeightControlsWidth;
        fitter->aspectRatio = _ipadRatio;
        fitter->SetEnabled(true);
        return;
    }
    // The fitter goes off first, so that the zero offsets alone decide the size: the rectangle's
    // corners land on its anchors.
    if (fitter) fitter->SetEnabled(false);
    if (auto* rect = engine::AsRectTransform(transform())) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

// ---- TrackTargets ----

void TrackTargets::Awake() {
    camera = GetComponent<engine::Camera>();
    if (engine::Camera* c = camera.get()) c->orthographic = true;
}

bool TrackTargets::CalculateTargetsBoundingBox(engine::Rect& box) const {
    // Starting from inverted infinities lets the first target set all four bounds, whatever its
    // sign.
    float minX = std::numeric_limits<float>::infinity(), maxX = -minX;
    float minY = minX, maxY = -minX;
    bool any = false;
    for (const auto& target : targets) {
        const engine::Transform* t = target.get();
        if (!t) continue;
        any = true;
        const engine::Vector3 p = t->position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (!any) return false;
    const float pad = boundingBoxPadding;
    // y is the top edge and the height is negative: targets at (0,0) and (10,4) with padding 2
    // give x -2, y 6, width 14, height -8, whose centre is (5,2).
    box = engine::Rect{minX - pad, maxY + pad, (maxX + pad) - (minX - pad), (minY - pad) - (maxY + pad)};
    return true;
}

engine::Vector3 TrackTargets::CalculateCameraPosition(const engine::Rect& box) {
    return {box.x + box.width / 2.0f, box.y + box.height / 2.0f, -10.0f};
}

float TrackTargets::CalculateOrthographicSize(const engine::Rect& box) const {
    const engine::Camera* c = camera.get();
    if (!c) return minimumOrthographicSize;
    const engine::Vector3 corner = c->WorldToViewportPoint({box.x + box.width, box.y, 0});
    // The box's top right corner shows which side fills more of the view. Width is divided by the
    // aspect to become a view height, and halved below because the orthographic size is half that
    // height.
    const float wanted = corner.x >= corner.y ? std::fabs(box.width) / c->aspect() : std::fabs(box.height);
    const float current = c->orthographicSize;
    // The clamp prevents overshoot: at zoomSpeed 20, a frame of 0.05 s or more jumps straight to
    // the goal. At 0.02 s, going from 10 towards 4 gives 7.6, which the default minimum raises to
    // 8.
    const float size =
        current + (wanted / 2.0f - current) * std::clamp(engine::Time::deltaTime() * zoomSpeed, 0.0f, 1.0f);
    return std::max(size, minimumOrthographicSize);
}

void TrackTargets::LateUpdate() {
    engine::Camera* c = camera.get();
    engine::Rect box;
    if (!c || !CalculateTargetsBoundingBox(box)) return;
    // Move before zooming: the size calculation projects the box's corner through the camera, and
    // expects the box to be centred in view.
    transform()->SetPosition(CalculateCameraPosition(box));
    c->orthographicSize = CalculateOrthographicSize(box);
}
