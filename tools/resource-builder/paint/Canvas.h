#pragma once

#include <functional>
#include <memory>

#include "paint/Colour.h"
#include "paint/Path.h"

namespace builder {

/// A plain colour or a gradient.
class Paint {
public:
    struct Stop {
        double at = 0;
        Colour colour;
    };
    using Stops = std::vector<Stop>;

    Paint(Colour colour);
    static Paint linear(Point from, Point to, const Stops& stops);
    static Paint down(Box box, const Stops& stops) { return linear(box.at(0, 0), box.at(0, 1), stops); }
    static Paint across(Box box, const Stops& stops) { return linear(box.at(0, 0), box.at(1, 0), stops); }
    /// From the centre of the box out to the ellipse inside it.
    static Paint radial(Box box, const Stops& stops);

    cairo_pattern_t* pattern() const { return pattern_.get(); }

private:
    Paint(cairo_pattern_t* pattern, const Stops& stops);

    std::shared_ptr<cairo_pattern_t> pattern_;
};

/// An image being drawn, clear at first.
class Canvas {
public:
    Canvas(int width, int height);

    Box box() const;
    cairo_t* cairo() const { return cairo_.get(); }

    void fill(const Path& path, const Paint& paint);
    void fill(Box box, const Paint& paint) { fill(Path::rectangle(box), paint); }
    void stroke(const Path& path, const Paint& paint, double width);
    /// The path filled and blurred out to about `radius`: a shadow or a halo.
    void blur(const Path& path, Colour colour, double radius);
    /// What the path encloses, holes and all, even behind openings of up to `gap` pixels. Its edge is soft.
    void silhouette(const Path& path, Colour colour, double gap);
    /// Light and shade that raise the path's inside by `depth` pixels.
    void emboss(const Path& path, double depth, double strength);
    /// A soft round light that fills the box.
    void light(Box box, Colour colour);
    /// Covers the box with `colourAt(x, y)`, asked once in `cell` pixels and smoothed in between.
    void shade(Box box, double cell, const std::function<Colour(double, double)>& colourAt);
    void clipped(const Path& path, const std::function<void()>& draw);
    void draw(const Canvas& other, double opacity = 1);
    /// Lays the blurred outline of what has been drawn behind it.
    void addHalo(Colour colour, double radius, double drop);
    void recolour(const std::function<Colour(Colour)>& change);

    std::string png() const;

private:
    cairo_surface_t* surface() const { return cairo_get_target(cairo()); }

    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cairo_;
};

}  // namespace builder
