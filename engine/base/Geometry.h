#pragma once

#include <concepts>
#include <cstdint>

namespace engine {

/// Layouts mix whole numbers, floats and doubles freely; the geometry types take any of them.
template <class T>
concept Number = std::integral<T> || std::floating_point<T>;

/// A position or an offset in points. The y axis points up.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(Number auto atX, Number auto atY) : x(static_cast<float>(atX)), y(static_cast<float>(atY)) {}

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Point& operator+=(Point other) { return *this = *this + other; }
    constexpr bool operator==(const Point&) const = default;

    float length() const;
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto wide, Number auto high)
        : width(static_cast<float>(wide)), height(static_cast<float>(high)) {}

    /// The point at these fractions of the width and the height.
    constexpr Point at(double x, double y) const { return {width * x, height * y}; }
    constexpr Point center() const { return at(0.5, 0.5); }

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point corner, Size extent) : origin(corner), size(extent) {}
    constexpr Rect(Number auto x, Number auto y, Number auto width, Number auto height)
        : origin(x, y), size(width, height) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Point center() const { return origin + size.center(); }

    /// Edges count as inside.
    constexpr bool contains(Point point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    constexpr bool intersects(const Rect& other) const {
        return maxX() >= other.minX() && other.maxX() >= minX() && maxY() >= other.minY() && other.maxY() >= minY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// The part that two rectangles share; its width or height is zero or negative when they share none.
Rect intersection(const Rect& first, const Rect& second);

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }

    /// The upright rectangle around the mapped corners.
    Rect apply(const Rect& rect) const;

    /// The map that applies `inner` first and then this one.
    Transform operator*(const Transform& inner) const;

    /// A map that flattens the plane (scale 0) has no inverse; its result sends every point far outside any node.
    Transform inverted() const;
};

struct Color {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr bool operator==(const Color&) const = default;
};

/// A colour with its opacity.
struct Color4 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color rgb() const { return {r, g, b}; }
    constexpr bool operator==(const Color4&) const = default;
};

namespace colors {
inline constexpr Color WHITE{255, 255, 255};
inline constexpr Color BLACK{0, 0, 0};
inline constexpr Color RED{255, 0, 0};
inline constexpr Color GREEN{0, 255, 0};
inline constexpr Color BLUE{0, 0, 255};
inline constexpr Color YELLOW{255, 255, 0};
}  // namespace colors

namespace anchors {
inline constexpr Point BOTTOM_LEFT{0, 0};
inline constexpr Point BOTTOM{0.5, 0};
inline constexpr Point BOTTOM_RIGHT{1, 0};
inline constexpr Point LEFT{0, 0.5};
inline constexpr Point CENTER{0.5, 0.5};
inline constexpr Point RIGHT{1, 0.5};
inline constexpr Point TOP_LEFT{0, 1};
inline constexpr Point TOP{0.5, 1};
inline constexpr Point TOP_RIGHT{1, 1};
}  // namespace anchors

}  // namespace engine
