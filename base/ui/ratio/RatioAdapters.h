#pragma once
// Layout adapters for the screen's shape, each placed on the object it adapts: a switch to an
// alternative layout above a ratio, an aspect-ratio fitter per scale class, layout templates
// per scale class or device ratio, a drop for tall screens below their notch, a shrink for
// very wide screens, a fill-or-fit switch at tablet ratios, and a camera that frames a group.
//
// Every adapter writes absolute values, so applying it again gives the same layout: the
// tall-screen drop is measured from the position it first moved from.
#include <vector>

#include "base/ui/ratio/RectTransformData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}

class ChangePosIfRatio : public engine::Component {
public:
    float _ratio = 0.0f;
    engine::WeakRef<engine::RectTransform> _newPos;
    void Refresh();

protected:
    void Start() override;
    void Update() override { Refresh(); }

private:
    float _lastRatio = 0.0f;
    float _curRatio = 0.0f;
    RectTransformData _oriPosition;
    RectTransformData _newPosition;
};

class MultiAspectRatioFilter : public engine::Component {
public:
    float ipad = 0.0f;
    float iphoneX = 0.0f;
    float iphone8 = 0.0f;
    void Apply();

protected:
    void Awake() override { Apply(); }
};

class MultiRatioPosition : public engine::Component {
public:
    engine::WeakRef<engine::RectTransform> content;
    engine::WeakRef<engine::RectTransform> posIpad;
    engine::WeakRef<engine::RectTransform> posIphoneX;
    engine::WeakRef<engine::RectTransform> posIphone8;
    void Apply();

protected:
    void Awake() override { Apply(); }
};

class MultiRationPositionWorld : public engine::Component {
public:
    engine::WeakRef<engine::Transform> content;
    engine::WeakRef<engine::Transform> posIphone8;
    engine::WeakRef<engine::Transform> posIpadPro;
    engine::WeakRef<engine::Transform> posIpad;
    // A local position per device ratio, by the enumeration's value.
    std::vector<engine::Vector3> _positions;

    engine::Transform* Content() const { return content.get(); }
    engine::Transform* PosIpad() const { return posIpad.get(); }
    engine::Transform* PosIpadPro() const { return posIpadPro.get(); }
    engine::Transform* PosIphoneX() const { return transform(); }
    void Apply();

protected:
    void Start() override { Apply(); }
};

class SafeAreaLocalMove : public engine::Component {
public:
    float moveDownAmount = 0.26f;
    float screenHeightThreshold = 2202.0f;
    void ApplyOffset();
    bool HasMoved() const { return hasMoved; }

protected:
    void Awake() override;
    void Start() override;
    // Stands in for the rectangle's dimension-change hook: a new size applies the offset again.
    void LateUpdate() override;

private:
    engine::WeakRef<engine::Transform> tr;
    bool hasMoved = false;
    float _restY = 0.0f;
    int _sizeVersion = -1;
};

class SupportVeryWidthScreen : public engine::Component {
public:
    engine::WeakRef<engine::RectTransform> _content;

protected:
    void Update() override;

private:
    engine::Vector2 resolution{2560, 1440};
};

class ResponsiveSupport : public engine::Component {
public:
    float _epsilon = 0.001f;
    float _ipadRatio = 0.75f;
    bool LargeOrEquals(float source, float target) const { return source > target || Near(source, target); }
    bool SmallOrEquals(float source, float target) const { return source < target || Near(source, target); }
    void Refresh();

protected:
    void Start() override;
    void Update() override { Refresh(); }

private:
    bool Near(float a, float b) const { return (a > b ? a - b : b - a) <= _epsilon; }
    float _lastRatio = 0.0f;
    float _curRatio = 0.0f;
    engine::WeakRef<engine::AspectRatioFitter> _aspectRatioFitter;
};

class TrackTargets : public engine::Component {
public:
    std::vector<engine::WeakRef<engine::Transform>> targets;
    float boundingBoxPadding = 2.0f;
    float minimumOrthographicSize = 8.0f;
    float zoomSpeed = 20.0f;

    // False when there is no target to frame (the camera is then left as it is).
    bool CalculateTargetsBoundingBox(engine::Rect& box) const;
    static engine::Vector3 CalculateCameraPosition(const engine::Rect& box);
    float CalculateOrthographicSize(const engine::Rect& box) const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::WeakRef<engine::Camera> camera;
};
