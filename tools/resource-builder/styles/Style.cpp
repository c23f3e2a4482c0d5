/*
 * Turns one manifest line into an image by drawing its layers in order onto a shared cairo canvas.
 * Each layer's name is looked up in a registry that `Styles` constants fill during static
 * initialisation, its options are checked, and its style gets a `Brush` with the canvas and place
 * to draw on. A layer that asks for an effect is drawn on a canvas of its own, then recoloured,
 * haloed, clipped, turned and laid over the image. The other functions are a shared kit of metal,
 * relief, lettering and ornament for the styles.
 */
#include "styles/Style.h"

#include <cmath>

#include "paint/Noise.h"

namespace builder {
namespace {

// `drawImage` repeats this limit in its error text, so change both together.
constexpr double LARGEST_SIDE = 4096;
// Lettering with ink below this brightness is drawn flat, but relief only below 0.6 of it: ink of
// 0.2 gives plain words beside a raised emblem.
constexpr double DARK_INK = 0.3;
const std::string PLACING = "box inset seed";
const std::vector<std::string> EFFECTS = {"state", "opacity", "glow", "shadow", "rotate", "flip", "clip"};

template <class Value>
struct Named {
    std::string_view name;
    Value value;
};

const Named<Colour (*)(Colour)> STATES[] = {
    {"normal", [](Colour c) { return c; }},
    {"pressed", [](Colour c) { return c.darker(0.3); }},
    {"selected",
     [](Colour c) {
         return Colour{c.r * 1.25 + 0.04, c.g * 1.25 + 0.04, c.b * 1.2 + 0.04, c.a};
     }},
    {"disabled",
     [](Colour c) {
         return c.mixed({c.brightness(), c.brightness(), c.brightness(), c.a}, 0.9).darker(0.3);
     }},
};
const Named<Point> FLIPS[] = {{"none", {1, 1}}, {"x", {-1, 1}}, {"y", {1, -1}}, {"xy", {-1, -1}}};
const Named<double> ALIGNMENTS[] = {{"left", 0}, {"centre", 0.5}, {"center", 0.5}, {"right", 1}};
const Named<Font> FONTS[] = {{"display", Font::Display}, {"plain", Font::Plain}};

// A function-local static exists as soon as it is first asked for, so `Styles` constants in other
// source files can register in whatever order they are initialised.
std::vector<Style>& allStyles() {
    static std::vector<Style> styles;
    return styles;
}

/// Lengths that alternate between across and down, each in pixels or as a percentage of the image.
std::vector<double> lengthsOf(const std::vector<std::string>& texts, Box image) {
    std::vector<double> lengths;
    for (const std::string& text : texts) {
        // The count so far picks the axis, so order matters: on a 200x100 image "10%,10%" gives 20
        // and then 10.
        const double whole = lengths.size() % 2 ? image.h : image.w;
        lengths.push_back(text.ends_with('%') ? toNumber(text.substr(0, text.size() - 1)) * whole / 100
                                              : toNumber(text));
    }
    return lengths;
}

Box placeOf(const Layer& layer, Box image) {
    const std::vector<double> box = lengthsOf(split(layer.text("box", "0,0,100%,100%"), ','), image);
    std::vector<std::string> sides = split(layer.text("inset", "0"), ',');
    if (box.size() != 4) throw Error("box takes x,y,width,height");
    if (sides.size() == 3 || sides.size() > 4) throw Error("inset takes 1, 2 or 4 lengths");
    // Sides run left, top, right, bottom, and missing ones repeat from the start: "4,8" becomes
    // 4,8,4,8. They are repeated as text, before percentages are resolved, so that each copy is
    // measured along its own axis.
    for (size_t i = 0; sides.size() < 4; ++i) sides.emplace_back(sides[i]);
    const std::vector<double> by = lengthsOf(sides, image);
    const Box place{box[0] + by[0], box[1] + by[1], box[2] - by[0] - by[2], box[3] - by[1] - by[3]};
    if (place.side() <= 0) throw Error("box and inset leave no room");
    return place;
}

void applyEffects(const Brush& brush, Canvas& image) {
    Canvas& drawn = brush.canvas;
    const std::string state = brush.text("state", "normal");
    const double reach = std::clamp(brush.box.side() * 0.07, 3.0, 10.0);
    // Recolouring comes before the halos, so that glow and shadow keep their own colours instead
    // of taking on the state's.
    if (state != "normal") drawn.recolour(lookUp(STATES, state, "state").value);
    if (brush.has("glow") || state == "selected") drawn.addHalo(brush.colour("glow", GOLD), reach, 0);
    if (const double shadow = brush.number("shadow", 0); shadow > 0)
        drawn.addHalo(BLACK.faded(0.4), shadow, shadow / 3);

    const Point centre = brush.box.centre();
    const Point flip = lookUp(FLIPS, brush.text("flip", "none"), "flip").value;
    cairo_t* cairo = image.cairo();
    cairo_save(cairo);
    if (brush.has("clip")) {
        // A leading digit makes `clip` the corner radius of a rectangle, so 12 means a rectangle
        // rounded by 12; otherwise it names a shape. The clip is set before the transform, so it
        // stays put while the layer turns inside it.
        const bool isRadius = std::isdigit(static_cast<unsigned char>(brush.text("clip")[0]));
        shapePath(isRadius ? "rect" : brush.text("clip"), brush.box, isRadius ? brush.number("clip", 0) : 0)
            .appendTo(cairo);
        cairo_clip(cairo);
    }
    // Cairo applies these to a point in reverse: centre to origin, flip, turn, back. With centre
    // 50,50, flip x and rotate 90, the point 60,50 becomes 40,50 and then 50,40.
    cairo_translate(cairo, centre.x, centre.y);
    cairo_rotate(cairo, brush.number("rotate", 0) * PI / 180);
    cairo_scale(cairo, flip.x, flip.y);
    cairo_translate(cairo, -centre.x, -centre.y);
    image.draw(drawn, brush.number("opacity", 1));
    cairo_restore(cairo);
}

void drawLayer(Canvas& image, const Layer& layer, const std::string& name, const fs::path& folder) {
    const Style& style = lookUp(allStyles(), layer.name, "style");
    std::string known = replaced(std::string(style.options), "caption", "caption ink size font align") + " " + PLACING;
    bool hasEffects = false;
    for (const std::string& effect : EFFECTS) {
        known += " " + effect;
        hasEffects |= layer.has(effect);
    }
    layer.allowOnly(known);

    const Box whole = image.box();
    // Full image size, so that the style uses the same coordinates on either canvas; without
    // effects it has no width and goes unused.
    Canvas apart(hasEffects ? static_cast<int>(whole.w) : 0, static_cast<int>(whole.h));
    // Aggregate initialisation follows the order of the base and fields in `Brush`. Without a
    // `seed` option the image's name is the seed, so layers of one image that set none start from
    // the same one.
    Brush brush{layer, hasEffects ? apart : image, placeOf(layer, whole), Random(layer.text("seed", name)), folder};
    style.draw(brush);
    if (hasEffects) applyEffects(brush, image);
}

}  // namespace

Colour Brush::colour(const std::string& option, Colour fallback) const {
    return has(option) ? Colour::parse(text(option)) : fallback;
}

Path Brush::outline(Box area, std::string_view fallbackShape, double fallbackRadius) const {
    if (has("path")) return Path::parse(text("path")).mapped({0, 0, 100, 100}, area);
    // A nested outline gets a tighter corner: with the area 4 in from the box, a radius of 12
    // becomes 10. Only the left side is measured, so the area is taken to be inset evenly.
    const double inset = std::max(0.0, area.x - box.x);
    return shapePath(text("shape", fallbackShape), area, number("radius", fallbackRadius) - inset / 2);
}

void Brush::emblem(Box area, Colour fallbackInk) const {
    if (has("emblem")) drawRelief(canvas, emblemPath(text("emblem"), area), colour("ink", fallbackInk));
}

Path Brush::captionPath(Box area, double fallbackSize) const {
    return textPath(text("caption"), area, number("size", fallbackSize),
                    lookUp(FONTS, text("font", "display"), "font").value,
                    lookUp(ALIGNMENTS, text("align", "centre"), "alignment").value);
}

void Brush::caption(Box area, double fallbackSize, Colour fallbackInk) const {
    if (!has("caption")) return;
    drawLettering(canvas, captionPath(area, fallbackSize), colour("ink", fallbackInk),
                  std::min(number("size", fallbackSize), area.h));
}

void Brush::legend(Box area, double fallbackSize, Colour fallbackInk) const {
    if (!has("emblem") || !has("caption")) {
        emblem(area, fallbackInk);
        caption(area, fallbackSize, fallbackInk);
        return;
    }
    const double side = std::min({area.h, area.w * 0.3, number("size", fallbackSize) * 1.4});
    const Box words{area.x + side * 1.2, area.y, area.w - side * 1.2, area.h};
    // Alignment decides where the words start, so the emblem is placed from their measured left
    // edge. Its centre lies 0.7 of a side away, which leaves a gap of 0.2 of a side.
    const double left = captionPath(words, fallbackSize).bounds().x;
    emblem(Box::around({left - side * 0.7, area.centre().y}, side, side), fallbackInk);
    caption(words, fallbackSize, fallbackInk);
}

Styles::Styles(std::initializer_list<Style> styles) {
    allStyles().insert(allStyles().end(), styles);
}

Canvas drawImage(const Line& line, const fs::path& folder) {
    const std::vector<std::string> size = split(line.words.size() > 2 ? line.words[1] : "", 'x');
    if (size.size() != 2) throw Error("expected: name WIDTHxHEIGHT style");
    const double width = toNumber(size[0]), height = toNumber(size[1]);
    if (std::min(width, height) < 1 || std::max(width, height) > LARGEST_SIDE)
        throw Error("a side is 1 to 4096 pixels");
    Canvas image(static_cast<int>(width), static_cast<int>(height));
    for (const Layer& layer : line.layers(2)) drawLayer(image, layer, line.words[0], folder);
    // Cairo keeps an error on the context once it occurs, so one check after all layers covers the
    // drawing done through it.
    if (const cairo_status_t status = cairo_status(image.cairo())) throw Error(cairo_status_to_string(status));
    return image;
}

Paint metal(Box box, Colour colour) {
    // Squaring a channel between 0 and 1 lowers the weak ones most in proportion, 0.8 to 0.64 but
    // 0.2 to 0.04, so the shade grows richer instead of greyer.
    const Colour deep = colour.mixed({colour.r * colour.r, colour.g * colour.g, colour.b * colour.b, colour.a}, 0.8);
    return Paint::down(box,
                       {{0, colour.lighter(0.5)}, {0.42, colour}, {0.75, deep.darker(0.22)}, {1, deep.darker(0.1)}});
}

void drawRim(Canvas& canvas, const Path& path, Colour colour, double width) {
    // A fully transparent colour or a zero width is how a layer gets no rim.
    if (colour.a == 0 || width <= 0) return;
    // Two pixels wider than the band that covers its middle, so one dark pixel shows on either
    // side.
    canvas.stroke(path, INK.faded(0.85 * colour.a), width + 2);
    canvas.stroke(path, metal(path.bounds().inset(-width), colour), width);
    if (width >= 4) canvas.stroke(path.moved(0, -width * 0.12), IVORY.faded(0.35 * colour.a), width * 0.22);
}

void drawRelief(Canvas& canvas, const Path& path, Colour colour) {
    const Box bounds = path.bounds();
    const double size = std::sqrt(bounds.w * bounds.h);
    if (colour.brightness() < DARK_INK * 0.6) return canvas.fill(path, colour);
    canvas.blur(path.moved(0, size * 0.03), BLACK.faded(0.7 * colour.a), size * 0.05 + 1);
    canvas.stroke(path, colour.darker(0.86), 1.4 + size * 0.035);
    canvas.fill(path, metal(bounds, colour));
    if (size >= 28) canvas.emboss(path, size * 0.022, size < 70 ? 0.5 : 0.8);
}

void drawFigure(Canvas& canvas, const Path& path, Colour tint, Colour accent, Colour halo, Random& random) {
    const Box bounds = path.bounds();
    const double size = std::max(bounds.w, bounds.h), outline = 1.2 + size * 0.026;
    canvas.blur(path, halo, size * 0.13);
    canvas.stroke(path, halo.lighter(0.4).faded(0.85), outline + 1 + size * 0.008);
    canvas.silhouette(path, accent.darker(0.74).faded(0.93), size * 0.07);
    canvas.stroke(path, accent.darker(0.85), outline);
    const Noise noise(random);
    canvas.clipped(path, [&] {
        canvas.shade(bounds.inset(-1), 2, [&](double x, double y) {
            const double across = (x - bounds.x) / bounds.w, down = (y - bounds.y) / bounds.h;
            const double mottle = noise.clouds(across * 7, down * 7, 4) - 0.5;
            const double sheen = std::max(0.0, 1 - 2.1 * std::hypot(across - 0.36, down - 0.24));
            // With no mottle, the middle of the top edge clamps to 0, all tint, and the middle of
            // the bottom edge gives 0.98, nearly all accent.
            const double depth = std::clamp(1.25 * down + 0.3 * across - 0.42 + 0.5 * mottle, 0.0, 1.0);
            return tint.mixed(accent, depth).lighter(0.6 * sheen * sheen).darker(0.1 + 0.3 * mottle);
        });
    });
    if (size > 150) canvas.emboss(path, size * 0.06, 0.5);
    canvas.emboss(path, size * 0.012, size > 150 ? 0.75 : 0.45);
}

void drawLettering(Canvas& canvas, const Path& letters, Colour ink, double size) {
    if (ink.brightness() < DARK_INK) return canvas.fill(letters, ink);
    const double outline = 2 + size * 0.07;
    canvas.stroke(letters.moved(0, size * 0.05), INK.faded(0.5), outline + 1);
    canvas.stroke(letters, ink.darker(0.9), outline);
    canvas.fill(letters, Paint::down(letters.bounds(), {{0.1, ink.lighter(0.7)}, {0.6, ink}, {1, ink.darker(0.15)}}));
}

void drawRays(Canvas& canvas, Box box, Colour colour, int count) {
    Path rays;
    for (int i = 0; i < count; ++i) {
        // Wide and narrow rays alternate. With 12 rays, 30 degrees apart, the even ones span 16.5
        // degrees and the odd ones 8.4.
        const double half = (i % 2 ? 0.28 : 0.55) * PI / count;
        const auto tip = [&](double side) {
            const double angle = 2 * PI * i / count + side * half;
            return box.at(0.5 + 0.5 * std::sin(angle), 0.5 - 0.5 * std::cos(angle));
        };
        rays.add(Path::polygon({box.centre(), tip(-1), tip(1)}));
    }
    canvas.fill(rays, Paint::radial(box, {{0.1, colour}, {0.55, colour.faded(0.4)}, {0.98, colour.faded(0)}}));
}

void drawSigil(Canvas& canvas, Box box, Colour colour) {
    constexpr int MARKS = 36;
    const double line = 0.6 + box.side() * 0.003;
    Path lines = Path::star(box.scaled(0.8), 8, 0.765);
    for (double scale : {0.94, 0.8, 0.6}) lines.add(Path::ellipse(box.scaled(scale)));
    canvas.stroke(lines, colour, line);
    canvas.stroke(Path::ellipse(box.scaled(0.98)), colour, 2 * line);
    for (int i = 0; i < MARKS; ++i) {
        const double angle = 2 * PI * i / MARKS, size = i % 3 ? 0.022 : 0.055;
        // Halfway between the rings of scale 0.94 and 0.8, whose radii are 0.47 and 0.4 of the
        // box.
        const Point at = box.at(0.5 + 0.435 * std::sin(angle), 0.5 - 0.435 * std::cos(angle));
        canvas.fill(Path::star(Box::around(at, box.w * size, box.h * size), 4, 0.45).turned(at, angle), colour);
    }
}

void drawSparks(Canvas& canvas, Box box, Colour colour, int count, double size, Random& random) {
    for (int i = 0; i < count; ++i) {
        // Braces evaluate left to right, so the across value is taken from `random` before the
        // down value; reordering the draws would change the picture for a given seed.
        const Point at{box.x + random.between(0, box.w), box.y + random.between(0, box.h)};
        // Cubing favours weak sparks: only a draw above about 0.84 passes the 0.6 test below and
        // becomes a star.
        const double strength = std::pow(random.between(0.3, 1), 3);
        const Box spark = Box::around(at, size * (0.25 + strength), size * (0.25 + strength));
        if (strength > 0.6) {
            canvas.light(spark.scaled(1.5), colour.faded(0.5));
            canvas.fill(Path::star(spark, 4, 0.16), colour.lighter(0.7));
        } else {
            canvas.fill(Path::ellipse(spark.scaled(0.3)), colour.lighter(0.4).faded(0.35 + strength));
        }
    }
}

}  // namespace builder
