#pragma once

#include <cairo.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

namespace builder {

constexpr double PI = std::numbers::pi;

struct Point {
    double x = 0, y = 0;
};

/// A rectangle in pixels; y grows downwards.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;

    static Box around(Point centre, double w, double h) { return {centre.x - w / 2, centre.y - h / 2, w, h}; }

    double side() const { return std::min(w, h); }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    Point at(double across, double down) const { return {x + across * w, y + down * h}; }
    Point centre() const { return at(0.5, 0.5); }
    Box inset(double by) const { return inset(by, by); }
    Box inset(double dx, double dy) const { return {x + dx, y + dy, w - 2 * dx, h - 2 * dy}; }
    Box moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
    Box scaled(double factor) const { return around(centre(), w * factor, h * factor); }
    Box square() const { return around(centre(), side(), side()); }
    /// A part given in fractions of this box.
    Box part(double left, double top, double width, double height) const {
        return {x + left * w, y + top * h, width * w, height * h};
    }
};

/// An outline made of lines and curves.
class Path {
public:
    static Path rectangle(Box box, double radius = 0);
    static Path ellipse(Box box);
    static Path polygon(const std::vector<Point>& corners);
    /// `waist` is the inner radius as a share of the outer one.
    static Path star(Box box, int points, double waist);
    /// From the "d" attribute of an SVG path.
    static Path parse(const std::string& data);
    static Path currentOf(cairo_t* cairo);

    Path& moveTo(Point to);
    Path& lineTo(Point to);
    Path& curveTo(Point first, Point second, Point to);
    Path& close();
    Path& add(const Path& other);

    Box bounds() const;
    /// Stretched so that `from` comes to lie on `to`. A negative width or height mirrors it.
    Path mapped(Box from, Box to) const;
    /// As large as fits into `box`, centred, in proportion.
    Path fitted(Box box) const;
    Path moved(double dx, double dy) const { return mapped({0, 0, 1, 1}, {dx, dy, 1, 1}); }
    Path turned(Point centre, double radians) const;
    void appendTo(cairo_t* cairo) const;

private:
    Path transformed(const cairo_matrix_t& matrix) const;

    std::vector<cairo_path_data_type_t> steps_;
    std::vector<Point> points_;
};

}  // namespace builder
