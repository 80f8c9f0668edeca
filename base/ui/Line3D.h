#pragma once
// A parametric line in space: startPoint + t * direction.
#include <optional>

#include "engine/core/Math.h"

class Line3D {
public:
    engine::Vector3 startPoint;
    engine::Vector3 endPoint;
    engine::Vector3 direction;

    Line3D(engine::Vector3 p1, engine::Vector3 p2) : startPoint(p1), endPoint(p2), direction(p2 - p1) {}

    float CalculateX(float t) const { return startPoint.x + t * direction.x; }
    float CalculateY(float t) const { return startPoint.y + t * direction.y; }
    float CalculateZ(float t) const { return startPoint.z + t * direction.z; }
    bool ValidateTFromX(float t, float x) const { return engine::Mathf::Approximately(CalculateX(t), x); }
    bool ValidateTFromY(float t, float y) const { return engine::Mathf::Approximately(CalculateY(t), y); }
    bool ValidateTFromZ(float t, float z) const { return engine::Mathf::Approximately(CalculateZ(t), z); }

    // The x of the line's point at (y, z). Without allowApproximate a (y, z) off the line has
    // no answer: the result is empty and the reason is logged.
    std::optional<float> GetXFromYZ(float y, float z, bool allowApproximate) const;
    // The x of the projection of (0, y, z) onto the line.
    float GetApproximateX(float y, float z) const;

    float GetAngleX() const { return AngleTo({1, 0, 0}); }
    float GetAngleY() const { return AngleTo({0, 1, 0}); }
    float GetAngleZ() const { return AngleTo({0, 0, 1}); }
    float GetAngleLeft() const { return AngleTo({-1, 0, 0}); }

private:
    float AngleTo(engine::Vector3 axis) const;
};
