// What is put on the surfaces: buttons, lettering, emblems, shapes and lights.

#include <librsvg/rsvg.h>

#include "styles/Style.h"

namespace builder {
namespace {

/// A glossy body in a metal rim. Returns the box inside the rim.
Box drawRaised(Brush& b, Box area, std::string_view shape, Colour tint, double rim) {
    // The area shrinks here by rim / 2 + 1 and by another rim / 2 on return, so contents end up
    // rim + 1 inside the box passed in: 3 pixels a side for a rim of 2.
    area = area.inset(rim / 2 + 1);
    const Path body = b.outline(area, shape, area.side() * 0.3);
    // The shadow goes down first, shifted by 0.7 of the rim, so that the body covers all but its
    // lower fringe.
    b.canvas.blur(body.moved(0, rim * 0.7), BLACK.faded(0.7), rim + 1);
    b.canvas.fill(body, Paint::down(area, {{0, tint.lighter(0.12)}, {0.5, tint.darker(0.12)}, {1, tint.darker(0.5)}}));
    // Light and gloss both reach past the body and rely on this clip. The gloss ellipse runs from
    // -0.5 to 0.48 of the height, and its gradient starts halfway down, at -0.01, which is just at
    // the top edge.
    b.canvas.clipped(body, [&] {
        b.canvas.light(area.part(0, 0.55, 1, 0.9), tint.lighter(0.3).faded(0.65));
        const Box gloss = area.part(-0.25, -0.5, 1.5, 0.98);
        b.canvas.fill(Path::ellipse(gloss), Paint::down(gloss, {{0.5, WHITE.faded(0.26)}, {1, WHITE.faded(0.05)}}));
        // The stroke straddles the outline and the clip drops its outer half, which leaves a dark
        // inner edge about 1.3 rims wide.
        b.canvas.stroke(body, INK.faded(0.22), rim * 2.6);
    });
    // The rim is drawn outside the clip, or its outer half would be cut away.
    drawRim(b.canvas, body, b.colour("edge", GOLD), rim);
    return area.inset(rim / 2);
}

// Clears the lower edge for the shadow: the inset of one rim and the shift by half a rim leave
// half a rim free above the body and one and a half below. The legend is then sized from the
// returned face, so it follows the rim's width.
void button(Brush& b) {
    // A side of 48 gives a rim of 2.16; sides below about 33 get 1.5 and sides above about 78 get
    // 3.5.
    const double rim = std::clamp(b.box.side() * 0.045, 1.5, 3.5);
    const Box face = drawRaised(b, b.box.inset(rim * 0.6, rim).moved(0, -rim / 2), "rect", b.colour("tint", BLUE), rim);
    b.legend(face.inset(face.side() * 0.2, face.side() * 0.1), std::min(face.h * 0.58, 34.0), IVORY);
}

/// An emblem over a caption, in the square that a round button fills.
void drawFace(Brush& b, Box area, Colour emblemInk) {
    // Emblem and band are placed in fractions of the centred square, but caption widths come from
    // the area itself, so in a wide area the words may run wider than the square.
    const Box square = area.square();
    const bool both = b.has("emblem") && b.has("caption");
    // A caption of two lines needs the room that a smaller emblem leaves, or its foot runs over the disc's rim.
    const bool twoLines = b.text("caption").find('\n') != std::string::npos;
    if (b.has("emblem")) {
        // A lone emblem sits in the middle; with a caption it moves up, ending at 0.69 of the
        // square over one line and at 0.53 over two.
        const Box place = !both      ? square.scaled(0.56)
                          : twoLines ? square.part(0.3, 0.13, 0.4, 0.4)
                                     : square.part(0.23, 0.17, 0.54, 0.52);
        drawRelief(b.canvas, emblemPath(b.text("emblem"), place), emblemInk);
    }
    // A soft dark band keeps the words readable against whatever lies beneath. It must come after
    // the emblem and before the caption.
    if (both) {
        const Box band = twoLines ? square.part(0.16, 0.55, 0.68, 0.32) : square.part(0.16, 0.7, 0.68, 0.19);
        b.canvas.blur(Path::rectangle(band, 8), INK.faded(0.75), square.h * 0.06);
    }
    const Box caption = twoLines ? Box::around(square.at(0.5, 0.71), area.w * 0.78, square.h * 0.34)
                                 : Box::around(square.at(0.5, 0.79), area.w * 0.92, square.h * 0.22);
    // Without an emblem the caption takes the middle of the whole area, in larger letters: 0.3 of
    // the square's height instead of 0.21.
    b.caption(both ? caption : area.scaled(0.72), square.h * (both ? 0.21 : 0.3), IVORY);
}

void round(Brush& b) {
    const double rim = std::clamp(b.box.side() * 0.045, 1.5, 7.0);
    // The box that drawRaised returns is not needed, since drawFace measures in fractions of the
    // full box.
    drawRaised(b, b.box.square().inset(rim).moved(0, -rim / 3), "circle", b.colour("tint", BLUE.darker(0.2)), rim);
    drawFace(b, b.box, b.colour("ink", GOLD.lighter(0.45)));
}

// Shares drawFace and the full box with round, so a face laid over a round button of the same box
// has its emblem and caption in the same places.
void face(Brush& b) {
    drawFace(b, b.box, b.colour("tint", GOLD.lighter(0.3)));
}

void badge(Brush& b) {
    // An explicit width replaces the computed rim and is not clamped.
    const double rim = b.number("width", std::clamp(b.box.side() * 0.055, 1.5, 6.0));
    const Box inside = drawRaised(b, b.box.inset(rim / 2), "circle", b.colour("tint", RED), rim);
    b.legend(inside.inset(inside.side() * 0.18), inside.h * 0.62, IVORY);
}

void icon(Brush& b) {
    const Colour tint = b.colour("tint", BLUE);
    const double rim = b.number("width", std::clamp(b.box.side() * 0.03, 1.5, 4.0));
    const Box area = b.box.inset(rim / 2 + 1);
    const Path body = b.outline(area, "rect", area.side() * 0.14);
    // Gradient and rays use a box 1.4 times the area. In a square it reaches 0.7 of the side from
    // the centre, close to the corner's 0.707, so both run past the edges and the rays need the
    // clip.
    b.canvas.fill(body, Paint::radial(area.scaled(1.4),
                                      {{0, tint.darker(0.1)}, {0.55, tint.darker(0.55)}, {1, tint.darker(0.85)}}));
    b.canvas.clipped(body, [&] { drawRays(b.canvas, area.scaled(1.4), tint.lighter(0.4).faded(0.3), 16); });
    drawRim(b.canvas, body, b.colour("edge", GOLD.darker(0.1)), rim);
    // Outlines other than a rectangle can cut into the corners, so the emblem shrinks for them.
    b.emblem(area.scaled(b.text("shape", "rect") == "rect" ? 0.74 : 0.62), tint.lighter(0.62));
    // The caption's strip starts at 0.7 of the height, where the emblem's box has not yet ended,
    // so it has to be drawn after the emblem.
    b.caption(b.has("emblem") ? area.part(0.04, 0.7, 0.92, 0.26) : area.scaled(0.8), area.h * 0.4, IVORY);
}

// With a caption, the emblem keeps the upper 84% of the inset area and the two boxes overlap a
// little: in a box of 100 by 100 the emblem's ends at about 79 and the caption's starts at 71. The
// caption is drawn last and stays on top.
void emblem(Brush& b) {
    const Box area = b.box.inset(1 + b.box.side() * 0.06);
    drawRelief(b.canvas, emblemPath(b.text("emblem"), b.has("caption") ? area.part(0, 0, 1, 0.84) : area),
               b.colour("tint", GOLD));
    b.caption(b.box.part(0.03, 0.71, 0.94, 0.25), b.box.side() * 0.22, IVORY);
}

void portrait(Brush& b) {
    const Colour tint = b.colour("tint", Colour::parse("sky"));
    const Box area = b.box.scaled(0.86);
    const Path figure = emblemPath(b.text("emblem"), area);
    // The glow lies behind the figure and the sparks in front of it. Figure and sparks draw from
    // the same random source, so swapping the two calls changes both.
    b.canvas.light(b.box, tint.faded(0.5));
    drawFigure(b.canvas, figure, tint, b.colour("accent", tint.darker(0.4)), tint, b.random);
    drawSparks(b.canvas, area, tint, 14, area.side() * 0.05, b.random);
}

void gem(Brush& b) {
    const Colour tint = b.colour("tint", GOLD);
    const double outline = 1.5 + b.box.side() * 0.04;
    const Path body = b.outline(b.box.inset(outline / 2 + 0.5), "diamond", 6);
    // The outline is stroked before the fill, which then covers its inner half. For a side of 100
    // the stroke is 5.5 wide and the inset 3.25, so the visible 2.75 stays inside the box.
    b.canvas.stroke(body, b.colour("edge", tint.darker(0.8)), outline);
    b.canvas.fill(body, metal(b.box, tint));
    b.canvas.emboss(body, b.box.side() * 0.12, 0.75);
    b.legend(b.box.scaled(0.6), b.box.h * 0.5, IVORY);
}

void shape(Brush& b) {
    const Colour tint = b.colour("tint", WHITE);
    // A width counts only together with an edge; alone it neither draws a line nor shrinks the
    // shape.
    const double width = b.has("edge") ? b.number("width", 2) : 0, soft = b.number("soft", 0);
    // Half the stroke and the whole blur radius lie outside the body, so the area gives way by
    // that much.
    const Box area = b.box.inset(width / 2 + soft);
    // An emblem takes precedence over the named outline.
    const Path body = b.has("emblem") ? emblemPath(b.text("emblem"), area) : b.outline(area, "rect", 0);
    // A soft shape is one flat colour; the gradient colours are not used for it.
    if (soft > 0) {
        b.canvas.blur(body, tint, soft);
    } else {
        // The second stop falls back from right to bottom to tint. With neither set, both stops
        // are equal and the fill is plain; with both set, right wins and the gradient runs across.
        const Paint::Stops stops{{0, tint}, {1, b.colour("right", b.colour("bottom", tint))}};
        b.canvas.fill(body, b.has("right") ? Paint::across(area, stops) : Paint::down(area, stops));
    }
    if (width > 0) b.canvas.stroke(body, b.colour("edge", CLEAR), width);
}

void text(Brush& b) {
    b.legend(b.box.inset(3, 2), b.box.h * 0.7, b.colour("tint", IVORY));
}

/// In an upright area the words run downwards, as on the spine of a book.
void drawHeadline(Brush& b, Box area, Colour tint) {
    const bool upright = area.h > area.w;
    // Letters are laid out in a lying box with the same centre and then turned by a quarter: an
    // area of 40 by 200 is set as 200 by 40.
    if (upright) area = Box::around(area.centre(), area.h, area.w);
    Path letters = b.captionPath(area, area.h);
    // Has to be measured before the turn, while the height of the bounds is still that of the
    // letters and not the length of the words. Shadow, outline and relief all scale with it.
    const double size = std::min(letters.bounds().h * 1.2, b.number("size", area.h));
    if (upright) letters = letters.turned(area.centre(), PI / 2);
    b.canvas.blur(letters.moved(0, size * 0.08), BLACK, size * 0.14);
    b.canvas.stroke(letters, tint.darker(0.85), 2 + size * 0.09);
    // The negative inset makes the box taller, so the metal's gradient runs slightly past the
    // letters at top and bottom.
    b.canvas.fill(letters, metal(letters.bounds().inset(0, -size * 0.12), tint));
    if (size > 36) b.canvas.emboss(letters, size * 0.03, 0.7);
}

void title(Brush& b) {
    const Colour tint = b.colour("ink", b.colour("tint", GOLD));
    Box area = b.box.inset(std::max(4.0, b.box.side() * 0.08));
    // An area that is not wider than tall leaves no room beside the words, so the emblem is left
    // out there.
    if (b.has("emblem") && area.w > area.h) {
        const double side = area.h * 0.9;
        area = {area.x + side * 1.15, area.y, area.w - side * 1.15, area.h};
        // The caption is laid out once just to find where its letters begin. The emblem's right
        // edge then stands 0.15 of its side before them and its left edge 1.15 before them, which
        // is the room taken from the area above.
        b.emblem(Box::around({b.captionPath(area, area.h).bounds().x - side * 0.65, area.centre().y}, side, side),
                 tint);
    }
    drawHeadline(b, area, tint);
}

void banner(Brush& b) {
    const Colour tint = b.colour("tint", GOLD);
    const bool crested = b.has("emblem");
    const Box words = crested ? b.box.part(0.12, 0.52, 0.76, 0.38) : b.box.part(0.12, 0.22, 0.76, 0.56);
    drawRays(b.canvas, b.box, tint.faded(0.7), 28);
    b.canvas.light(b.box, tint.faded(0.55));
    b.emblem(b.box.part(0.2, 0.06, 0.6, 0.54), tint);
    // The band takes its height from the words but spans the whole box. With an emblem it starts
    // at 0.52 of the height, over the foot of the emblem's box, which ends at 0.6.
    const Box band{b.box.x, words.y, b.box.w, words.h};
    // Both ends keep the colour and lose its opacity, so band and lines fade out towards the
    // sides.
    const auto fading = [&](Colour c) {
        return Paint::across(band, {{0, c.faded(0)}, {0.25, c}, {0.75, c}, {1, c.faded(0)}});
    };
    b.canvas.fill(band, fading(tint.darker(0.85).faded(0.88)));
    for (double y : {band.y, band.bottom() - 2}) b.canvas.fill({band.x, y, band.w, 2}, fading(tint));
    drawSparks(b.canvas, b.box.scaled(0.8), tint, 22, b.box.side() * 0.08, b.random);
    drawHeadline(b, words.inset(0, words.h * 0.04), b.colour("ink", tint));
}

void digits(Brush& b) {
    const std::vector<std::string> size = split(b.text("cell", "30x48"), 'x');
    const Box cell{b.box.x, b.box.y, toNumber(size.front()), toNumber(size.back())};
    // Rejects zero and negative cells before they are divided by, and a cell wider than the sheet,
    // which would give zero columns and a division by zero below. A cell that is too tall gives
    // zero rows and draws nothing.
    if (cell.side() < 4 || cell.w > b.box.w) throw Error("the cell does not fit the sheet");
    // Fractions are cut off, so a strip too narrow for a cell stays empty. A sheet of 300 by 96
    // with cells of 30 by 48 has 10 columns and 20 cells.
    const int columns = static_cast<int>(b.box.w / cell.w), cells = columns * static_cast<int>(b.box.h / cell.h);
    const char first = b.text("first", " ")[0];
    // Characters follow their codes row by row and stop at '~', the last printable one in ASCII.
    // Starting from a space with 10 columns, '0' is cell 16: row 1, column 6.
    for (int i = 0; i < cells && first + i <= '~'; ++i) {
        const int row = i / columns;
        const Box place = cell.moved(i % columns * cell.w, row * cell.h);
        const Path glyph = textPath(std::string(1, static_cast<char>(first + i)), place.inset(cell.h * 0.055, 0),
                                    cell.h * 0.92, Font::Plain);
        // The clip keeps the lettering's effects from spilling into the neighbouring glyphs.
        b.canvas.clipped(Path::rectangle(place),
                         [&] { drawLettering(b.canvas, glyph, b.colour("tint", WHITE), cell.h * 0.8); });
    }
}

void svg(Brush& b) {
    std::string source = readFile(b.folder / b.text("file"));
    const Colour tint = b.colour("tint", GOLD);
    const auto channel = [](double value) { return std::to_string(static_cast<int>(value * 255)); };
    // The tint reaches the drawing as text, so it affects just those parts that use currentColor.
    // Its opacity is not passed on, and channels are cut to whole numbers: 0.5 becomes 127.
    source = replaced(source, "currentColor",
                      "rgb(" + channel(tint.r) + "," + channel(tint.g) + "," + channel(tint.b) + ")");
    // GLib requires the pointer to be null before a call that may set it. One pointer serves both
    // calls, because rendering happens only after loading has succeeded.
    GError* fault = nullptr;
    if (RsvgHandle* handle =
            rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(source.data()), source.size(), &fault)) {
        const RsvgRectangle viewport{b.box.x, b.box.y, b.box.w, b.box.h};
        rsvg_handle_render_document(handle, b.canvas.cairo(), &viewport, &fault);
        // Released here whether or not rendering failed.
        g_object_unref(handle);
    }
    if (!fault) return;
    // The error owns its text, so the message is copied before the error is freed, and the throw
    // comes last so that nothing leaks.
    const std::string message = b.text("file") + ": " + fault->message;
    g_error_free(fault);
    throw Error(message);
}

void light(Brush& b) {
    b.canvas.light(b.box, b.colour("tint", GOLD));
}

void rays(Brush& b) {
    drawRays(b.canvas, b.box, b.colour("tint", GOLD), static_cast<int>(b.number("count", 20)));
    // Drawn after the rays, so the glow covers the point where they meet.
    b.canvas.light(b.box.scaled(0.7), b.colour("tint", GOLD).lighter(0.4));
}

void sigil(Brush& b) {
    drawSigil(b.canvas, b.box, b.colour("tint", GOLD));
}

void sparks(Brush& b) {
    const double size = b.number("size", 14);
    // The inset leaves a margin of one spark size along the edges.
    drawSparks(b.canvas, b.box.inset(size), b.colour("tint", GOLD), static_cast<int>(b.number("count", 20)), size,
               b.random);
}

// Each row ties a style's name to its function and a list of setting names. Nothing else in this
// file calls these functions, so a new piece needs a row here too.
const Styles PIECES{
    {"button", button, "tint edge radius shape path emblem caption"},
    {"round", round, "tint edge shape emblem caption"},
    {"face", face, "tint emblem caption"},
    {"badge", badge, "tint edge width radius shape path emblem caption"},
    {"icon", icon, "tint edge width radius shape emblem caption"},
    {"emblem", emblem, "tint emblem caption"},
    {"portrait", portrait, "tint accent emblem"},
    {"gem", gem, "tint edge radius shape path emblem caption"},
    {"shape", shape, "tint bottom right edge width soft radius shape path emblem"},
    {"text", text, "tint emblem caption"},
    {"title", title, "tint emblem caption"},
    {"banner", banner, "tint emblem caption"},
    {"digits", digits, "tint cell first"},
    {"svg", svg, "tint file"},
    {"light", light, "tint"},
    {"rays", rays, "tint count"},
    {"sigil", sigil, "tint"},
    {"sparks", sparks, "tint count size"},
};

}  // namespace
}  // namespace builder
