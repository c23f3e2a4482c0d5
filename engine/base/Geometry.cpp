#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Point::length() const {
    return std::sqrt(x * x + y * y);
}

Rect intersection(const Rect& first, const Rect& second) {
    const float left = std::max(first.minX(), second.minX());
    const float bottom = std::max(first.minY(), second.minY());
    return {left, bottom, std::min(first.maxX(), second.maxX()) - left, std::min(first.maxY(), second.maxY()) - bottom};
}

Rect Transform::apply(const Rect& rect) const {
    const Point corner = apply(rect.origin);
    const Point across{a * rect.size.width, b * rect.size.width};
    const Point up{c * rect.size.height, d * rect.size.height};
    return {corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
            corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f), std::abs(across.x) + std::abs(up.x),
            std::abs(across.y) + std::abs(up.y)};
}

Transform Transform::operator*(const Transform& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Transform Transform::inverted() const {
    const float determinant = a * d - b * c;
    if (std::abs(determinant) < 1e-10f) {
        constexpr float FAR_AWAY = -1e8f;
        return {0, 0, 0, 0, FAR_AWAY, FAR_AWAY};
    }
    const float k = 1 / determinant;
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
