// What other things are put on: panels, windows, rows, tabs, ribbons and bars.

#include "paint/Noise.h"
#include "styles/Style.h"

namespace builder {
namespace {

double cornerRadius(const Brush& b) {
    return std::min(12.0, b.box.side() * 0.22);
}

Colour inkOn(Colour ground) {
    return ground.brightness() > 0.6 ? Colour::hex(0x3a2410) : IVORY;
}

void drawSlab(Brush& b, Colour tint, Colour edge, double rim) {
    // Half the rim plus one pixel is exactly how far `drawRim` strokes outside the path, so the
    // rim stays within the box.
    const Box area = b.box.inset(rim / 2 + 1);
    const Path body = b.outline(area, "rect", cornerRadius(b));
    // Pale tints get only 0.4 of the shading at the bottom, 0.168 instead of 0.42. The threshold
    // matches `inkOn`, which switches to dark ink at the same brightness.
    const double contrast = tint.brightness() > 0.6 ? 0.4 : 1;
    b.canvas.fill(body, Paint::down(area, {{0, tint.lighter(0.07)}, {0.35, tint}, {1, tint.darker(0.42 * contrast)}}));
    b.canvas.clipped(body, [&] {
        // The upper half of this light lies above the slab and is clipped away, leaving a glow
        // that hangs from the top edge. The light and the strokes below fade with the tint's
        // alpha, so a translucent slab does not end up with solid shading.
        b.canvas.light(area.part(0, -0.5, 1, 1), tint.mixed(Colour::hex(0x9cc4ff), 0.5).faded(0.22 * tint.a));
        b.canvas.stroke(body, INK.faded(0.16 * tint.a), rim + 12);
        b.canvas.stroke(body.moved(0, 1), WHITE.faded(0.1 * tint.a), rim + 4);
    });
    // Drawn outside the clip, since half of the rim lies beyond the path, and last, so that it
    // covers the edge of the shading.
    drawRim(b.canvas, body, edge, rim);
}

void drawCorners(Canvas& canvas, Box box, Colour colour, double size) {
    static const Path ornament =
        Path::parse("M0 22Q0 0 22 0H100Q84 11 58 11Q44 12 40 22Q47 34 38 38Q34 47 22 40Q12 44 11 58Q11 84 0 100z");
    if (colour.a == 0) return;
    for (Point corner : {Point{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const Point at = box.at(corner.x, corner.y);
        // At the right or bottom the factor is -1, so a size of 40 gives a width or height of -40:
        // the piece is mirrored and still grows inwards from its corner.
        const Path piece =
            ornament.mapped({0, 0, 100, 100}, {at.x, at.y, size * (1 - 2 * corner.x), size * (1 - 2 * corner.y)});
        canvas.stroke(piece, INK.faded(0.85), 2);
        canvas.fill(piece, metal(piece.bounds(), colour));
        canvas.emboss(piece, 2, 0.6);
    }
}

Paint fadingOut(Box box, Colour colour) {
    return Paint::across(box, {{0, colour.faded(0)}, {0.22, colour}, {0.78, colour}, {1, colour.faded(0)}});
}

void panel(Brush& b) {
    const Colour tint = b.colour("tint", SLATE);
    drawSlab(b, tint, b.colour("edge", GOLD.darker(0.15)), b.number("width", 2));
    b.legend(b.box.inset(b.box.side() * 0.16), std::min(28.0, b.box.h * 0.5), inkOn(tint));
}

void row(Brush& b) {
    // The style picks its own default colours for this state; `applyEffects` still recolours the
    // layer and adds a halo afterwards.
    const bool selected = b.text("state") == "selected";
    const Colour tint = b.colour("tint", selected ? Colour::hex(0x24407a) : SLATE);
    drawSlab(b, tint, b.colour("edge", selected ? GOLD : STEEL), b.number("width", 2));
    if (!b.has("emblem")) return;
    b.canvas.clipped(Path::rectangle(b.box.inset(4)), [&] {
        // At 1.3 times the row's height the mark overhangs above and below, and the clip cuts it
        // off inside the rim.
        const Box mark = Box::around({b.box.right() - b.box.h * 0.9, b.box.centre().y}, b.box.h * 1.3, b.box.h * 1.3);
        b.canvas.fill(emblemPath(b.text("emblem"), mark), WHITE.faded(0.06));
    });
}

void window(Brush& b) {
    const Colour tint = b.colour("tint", Colour::hex(0x202d4d)), edge = b.colour("edge", GOLD);
    // An explicit header of 0 also drops the caption, which is drawn only inside the band.
    const double header = b.number("header", b.has("caption") ? 56 : 0);
    drawSlab(b, tint, edge, b.number("width", 3));
    const Box inside = b.box.inset(5);
    const Box body{inside.x, b.box.y + header, inside.w, inside.h - header};
    if (b.has("emblem")) b.canvas.fill(emblemPath(b.text("emblem"), body.scaled(0.75)), WHITE.faded(0.045));
    if (header > 0) {
        // The band starts 5 below the top of the box, so taking 5 off its height puts its bottom
        // exactly `header` down, where `body` begins.
        const Box band{inside.x, inside.y, inside.w, header - 5};
        b.canvas.fill(Path::rectangle(band, 6), Paint::down(band, {{0, INK.faded(0.15)}, {1, INK.faded(0.55)}}));
        b.canvas.fill({band.x, band.bottom(), band.w, 2}, fadingOut(band, edge.faded(0.85)));
        drawRelief(b.canvas, shapePath("diamond", Box::around({band.centre().x, band.bottom() + 1}, 16, 9), 0), edge);
        b.caption(band.inset(30, 4), header * 0.55, GOLD);
    }
    b.canvas.stroke(Path::rectangle(b.box.inset(8.5), 6), edge.faded(0.2), 1);
    drawCorners(b.canvas, b.box.inset(1), edge, std::min(40.0, b.box.side() * 0.2));
}

void well(Brush& b) {
    const Colour tint = b.colour("tint", INK.faded(0.7));
    const Path body = b.outline(b.box.inset(1), "rect", cornerRadius(b));
    b.canvas.fill(body, tint);
    b.canvas.clipped(body, [&] {
        // Three faint strokes overlap near the edge and fewer further in, so the shadow falls off
        // in steps. Moving them down makes it deeper at the top, as in a hollow lit from above.
        for (double width : {3, 6, 10}) b.canvas.stroke(body.moved(0, 1.5), BLACK.faded(0.14), width);
    });
    const Colour edge = b.colour("edge", STEEL.faded(0.8));
    b.canvas.stroke(body, Paint::down(b.box, {{0, edge.darker(0.4)}, {1, edge}}), b.number("width", 1.5));
    if (b.has("emblem"))
        b.canvas.fill(emblemPath(b.text("emblem"), b.box.scaled(0.6)), b.colour("ink", STEEL.faded(0.4)));
    b.caption(b.box.inset(6, 2), std::min(24.0, b.box.h * 0.55), inkOn(tint));
}

void parchment(Brush& b) {
    const Colour tint = b.colour("tint", PARCHMENT), burnt = Colour::hex(0x7a4a1e);
    const Path body = b.outline(b.box.inset(2), "rect", cornerRadius(b));
    const Noise noise(b.random);
    b.canvas.clipped(body, [&] {
        b.canvas.shade(b.box, 3, [&](double x, double y) {
            const double margin = std::min({x - b.box.x, b.box.right() - x, y - b.box.y, b.box.bottom() - y});
            const double stain = noise.clouds(x / 70, y / 70, 4);
            // The burnt share is largest at the edge: the factor on the stain is 1.06 at margin 0,
            // 0.61 at 5 and 0.25 at 45. Points outside the box count as margin 0.
            return tint.mixed(burnt, stain * (0.16 + 0.9 / (1 + std::max(margin, 0.0) / 5)));
        });
    });
    drawRim(b.canvas, body, b.colour("edge", burnt), b.number("width", 2));
    if (b.has("emblem")) b.canvas.fill(emblemPath(b.text("emblem"), b.box.scaled(0.7)), burnt.faded(0.12));
    b.caption(b.box.inset(12, 4), std::min(28.0, b.box.h * 0.5), inkOn(tint));
}

void tab(Brush& b) {
    const bool selected = b.text("state") == "selected";
    const Box face = b.box;
    b.canvas.clipped(Path::rectangle(face), [&] {
        // The slab is made 16 taller than the clip, so its bottom rim and corners fall outside and
        // the tab looks open below. `face` was copied first because the clip and the legend need
        // the real size.
        b.box.h += 16;
        drawSlab(b, b.colour("tint", selected ? Colour::hex(0x2a55a0) : SLATE.darker(0.2)),
                 b.colour("edge", selected ? GOLD : STEEL.darker(0.2)), 2);
    });
    b.legend(face.inset(12, face.h * 0.15), face.h * 0.42, IVORY);
}

void strip(Brush& b) {
    const Paint edge = fadingOut(b.box, b.colour("edge", GOLD));
    b.canvas.fill(b.box, fadingOut(b.box, b.colour("tint", INK.faded(0.8))));
    for (double y : {b.box.y, b.box.bottom() - 2}) b.canvas.fill({b.box.x, y, b.box.w, 2}, edge);
    b.legend(b.box.inset(b.box.w * 0.12, b.box.h * 0.12), b.box.h * 0.56, IVORY);
}

void ribbon(Brush& b) {
    const Colour tint = b.colour("tint", RED.darker(0.15)), edge = b.colour("edge", GOLD);
    const Box area = b.box.inset(2);
    const double tail = std::min(area.h * 0.8, area.w * 0.14);
    const Path end = Path::parse("M0 0H100V100H0L30 50z");
    for (double side : {0, 1}) {
        // Side 1 gets a negative width, which mirrors the notched end. Each piece is 1.4 tails
        // wide, so 0.4 of a tail lies under the band and hides the join.
        const Path piece = end.mapped(
            {0, 0, 100, 100}, {area.at(side, 0).x, area.at(0, 0.24).y, tail * 1.4 * (1 - 2 * side), area.h * 0.76});
        b.canvas.fill(piece, Paint::down(area, {{0, tint.darker(0.25)}, {1, tint.darker(0.55)}}));
        drawRim(b.canvas, piece, edge.darker(0.25), 1.5);
    }
    const Box band{area.x + tail, area.y, area.w - 2 * tail, area.h * 0.82};
    b.canvas.fill(band, Paint::down(band, {{0, tint.lighter(0.2)}, {0.4, tint}, {1, tint.darker(0.4)}}));
    b.canvas.fill(
        band,
        Paint::across(band, {{0, INK.faded(0.35)}, {0.2, INK.faded(0)}, {0.8, INK.faded(0)}, {1, INK.faded(0.35)}}));
    drawRim(b.canvas, Path::rectangle(band, 2), edge, 2);
    b.legend(band.inset(10, band.h * 0.1), band.h * 0.66, IVORY);
}

void frame(Brush& b) {
    const Colour tint = b.colour("tint", GOLD);
    const double width = b.number("width", std::clamp(b.box.side() * 0.04, 2.0, 10.0));
    const Path path = b.outline(b.box.inset(width / 2 + 1), "rect", cornerRadius(b));
    b.canvas.clipped(path, [&] {
        // Clipped strokes show only their inner half: at width 10 they reach 9 and 14 inwards,
        // past the 6 that the rim covers.
        for (double spread : {1.8, 2.8}) b.canvas.stroke(path, INK.faded(0.2), width * spread);
    });
    drawRim(b.canvas, path, tint, width);
    // `corners` is the size of the ornaments, and `edge` colours only them, since the rim takes
    // `tint`.
    if (b.number("corners", 0) > 0)
        drawCorners(b.canvas, b.box.inset(1), b.colour("edge", tint), b.number("corners", 0));
}

void bar(Brush& b) {
    const Colour tint = b.colour("tint", Colour::parse("green"));
    const Path body = b.outline(b.box, "rect", b.box.side() / 2);
    b.canvas.fill(
        body,
        Paint::down(b.box, {{0, tint.lighter(0.55)}, {0.42, tint.lighter(0.1)}, {0.5, tint}, {1, tint.darker(0.35)}}));
    b.canvas.clipped(body, [&] { b.canvas.stroke(body, tint.darker(0.6).faded(0.6), 1.5); });
}

// `drawLayer` checks a layer against these lists, so an option that a style starts to read must be
// added to its entry. Listing `caption` also admits `ink`, `size`, `font` and `align`.
const Styles SURFACES{
    {"panel", panel, "tint edge width radius shape path emblem caption"},
    {"row", row, "tint edge width radius emblem"},
    {"window", window, "tint edge width header emblem caption"},
    {"well", well, "tint edge width radius shape path emblem caption"},
    {"parchment", parchment, "tint edge width radius shape path emblem caption"},
    {"tab", tab, "tint edge radius emblem caption"},
    {"strip", strip, "tint edge emblem caption"},
    {"ribbon", ribbon, "tint edge emblem caption"},
    {"frame", frame, "tint edge width radius shape path corners"},
    {"bar", bar, "tint radius"},
};

}  // namespace
}  // namespace builder
