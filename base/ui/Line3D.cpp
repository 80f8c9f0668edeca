/*
 * Finds the missing x of a point on a line by working out the parameter t from y or z and checking
 * it against the other coordinate. Angles to the axes come from one dot-product helper.
 */
#include "base/ui/Line3D.h"

#include <cmath>

#include "base/core/MyDebug.h"

using engine::Vector3;
using engine::Mathf::Approximately;

std::optional<float> Line3D::GetXFromYZ(float y, float z, bool allowApproximate) const {
    if (Approximately(direction.y, 0.0f) && Approximately(direction.z, 0.0f)) {
        // The line runs parallel to x, so every x fits; the start point's is returned.
        if (Approximately(startPoint.y, y) && Approximately(startPoint.z, z)) return startPoint.x;
        MyDebug::Error("Line3D.GetXFromYZ: Y,Z not on vertical line");
        return std::nullopt;
    }
    if (!Approximately(direction.y, 0.0f)) {
        const float t = (y - startPoint.y) / direction.y;
        // With start (0, 0, 0) and direction (1, 2, 0), y = 4 gives t = 2, and z = 0 is answered
        // with x = 2.
        if (Approximately(CalculateZ(t), z)) return startPoint.x + t * direction.x;
    }
    if (!Approximately(direction.z, 0.0f)) {
        const float t = (z - startPoint.z) / direction.z;
        if (Approximately(CalculateY(t), y)) return startPoint.x + t * direction.x;
    }
    if (allowApproximate) return GetApproximateX(y, z);
    MyDebug::Error("Line3D.GetXFromYZ: No solution for given Y,Z on line");
    return std::nullopt;
}

float Line3D::GetApproximateX(float y, float z) const {
    const float length = direction.magnitude();
    const Vector3 n = length > 1e-5f ? direction * (1.0f / length) : Vector3::zero();
    const float nn = Vector3::Dot(n, n);
    if (nn < engine::Mathf::Epsilon) return startPoint.x;
    return startPoint.x + n.x * Vector3::Dot(Vector3{0, y, z} - startPoint, n) / nn;
}

float Line3D::AngleTo(Vector3 axis) const {
    const float denominator = std::sqrt(Vector3::Dot(direction, direction) * Vector3::Dot(axis, axis));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const float cosine = engine::Mathf::Clamp(Vector3::Dot(direction, axis) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}
