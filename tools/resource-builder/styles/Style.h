#pragma once

#include "Manifest.h"
#include "paint/Canvas.h"
#include "paint/Outlines.h"

namespace builder {

/// What a style draws with: the canvas, its place on it and the layer's options.
struct Brush : Layer {
    Canvas& canvas;
    Box box;
    Random random;
    fs::path folder;  ///< Of the manifest.

    Colour colour(const std::string& option, Colour fallback) const;
    /// The `shape`, `path` or `radius` that the layer asks for, over `area`.
    Path outline(Box area, std::string_view fallbackShape, double fallbackRadius) const;
    /// The layer's emblem, if it has one, in its `ink`.
    void emblem(Box area, Colour fallbackInk) const;
    /// The layer's caption, if it has one, in its `ink`, `size`, `font` and `align`.
    void caption(Box area, double fallbackSize, Colour fallbackInk) const;
    /// Emblem and caption side by side, or whichever there is in the middle.
    void legend(Box area, double fallbackSize, Colour fallbackInk) const;
    Path captionPath(Box area, double fallbackSize) const;
};

/// A way to draw a layer, and the options it takes beyond those that all layers have.
struct Style {
    std::string_view name;
    void (*draw)(Brush&);
    std::string_view options;
};

/// A constant of this type makes its styles known to the manifests.
struct Styles {
    Styles(std::initializer_list<Style> styles);
};

/// Draws the line "name WIDTHxHEIGHT layers" of a manifest in `folder`.
Canvas drawImage(const Line& line, const fs::path& folder);

/// Polished metal of the given colour, lit from above.
Paint metal(Box box, Colour colour);
/// A metal band along the path, with a dark line on either side.
void drawRim(Canvas& canvas, const Path& path, Colour colour, double width);
/// The path as a raised, outlined piece with a shadow: how emblems and gems look.
void drawRelief(Canvas& canvas, const Path& path, Colour colour);
/// The path as a painted statuette against a halo, running from `tint` at its head to `accent` at its feet.
void drawFigure(Canvas& canvas, const Path& path, Colour tint, Colour accent, Colour halo, Random& random);
/// Outlined lettering; dark ink is drawn plain.
void drawLettering(Canvas& canvas, const Path& letters, Colour ink, double size);
void drawRays(Canvas& canvas, Box box, Colour colour, int count);
/// A magic circle.
void drawSigil(Canvas& canvas, Box box, Colour colour);
void drawSparks(Canvas& canvas, Box box, Colour colour, int count, double size, Random& random);

}  // namespace builder
