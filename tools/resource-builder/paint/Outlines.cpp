/*
 * Supplies outlines as Paths fitted to a box: emblems from a JSON set, simple shapes and text.
 * Emblems and most shapes are SVG path data that Path::parse reads; the other shapes are computed.
 * Text is laid out by pango at a fixed large size, copied from cairo as a path and then scaled.
 */
#include "paint/Outlines.h"

#include <pango/pangocairo.h>

#include "Documents.h"
#include "Support.h"
#include "paint/Canvas.h"

namespace builder {
namespace {

constexpr double EM = 200;
constexpr double CAPITAL_HEIGHT = 0.7 * EM;
// The smallest width, as a share of the natural one, that letters are squeezed to before the text
// gets smaller.
constexpr double NARROWEST = 0.78;

/// Shapes in a square of 100. Those without data are worked out.
const struct {
    std::string_view name;
    const char* data = nullptr;
} SHAPES[] = {
    {"rect"},
    {"pill"},
    {"circle"},
    {"star"},
    {"spark"},
    {"burst"},
    {"diamond", "M50 0L100 50 50 100 0 50z"},
    {"hexagon", "M50 0L100 25V75L50 100 0 75V25z"},
    {"octagon", "M29 0H71L100 29V71L71 100H29L0 71V29z"},
    {"shield", "M50 0Q72 12 100 12V48Q98 82 50 100Q2 82 0 48V12Q28 12 50 0z"},
    {"heart", "M50 18C62-10 100-4 100 32C100 60 70 82 50 100C30 82 0 60 0 32C0-4 38-10 50 18z"},
    {"drop", "M50 0C62 22 100 42 100 66C100 111 0 111 0 66C0 42 38 22 50 0z"},
    {"arch", "M0 100V38Q0 10 50 0Q100 10 100 38V100z"},
    {"flag", "M0 0H100V100L50 80 0 100z"},
    {"corner", "M0 0H100V100z"},
    {"triangle", "M0 0L100 50 0 100z"},
    {"arrow", "M0 30H48V0L100 50 48 100V70H0z"},
    {"chevron", "M0 0H42L100 50 42 100H0L56 50z"},
    {"plus", "M36 0H64V36H100V64H64V100H36V64H0V36H36z"},
    {"cross", "M18 0L50 32 82 0 100 18 68 50 100 82 82 100 50 68 18 100 0 82 32 50 0 18z"},
    {"tick", "M0 58L16 40 37 62 84 0 100 16 38 100z"},
};

// Read at the first call and kept, so later calls cost no file access.
const Json::Value& emblemSet() {
    static const Json::Value set = parseJson(readFile(buildFolder() / "emblems" / "icons.json"))["icons"];
    return set;
}

}  // namespace

std::vector<std::string> emblemNames() {
    return emblemSet().getMemberNames();
}

Path emblemPath(const std::string& name, Box box) {
    // The set is const, so an unknown name yields a null value and an empty string instead of a
    // new entry.
    const std::string body = emblemSet()[name]["body"].asString();
    if (body.empty()) throw Error("unknown emblem '" + name + "'; search with: resource-builder emblems WORD");
    // Skips the four characters of the match. The space at its front keeps attributes that merely
    // end in d, such as id, from matching.
    const size_t start = body.find(" d=\"") + 4;
    return Path::parse(body.substr(start, body.find('"', start) - start)).fitted(box);
}

Path shapePath(const std::string& name, Box box, double radius) {
    if (const char* data = lookUp(SHAPES, name, "shape").data) return Path::parse(data).mapped({0, 0, 100, 100}, box);
    if (name == "circle") return Path::ellipse(box);
    // The lowest tips of a five-pointed star reach only 0.905 of the box's height, so it moves
    // down by about half the empty strip and grows a little.
    if (name == "star") return Path::star(box.moved(0, box.h * 0.045).scaled(1.05), 5, 0.5);
    if (name == "spark") return Path::star(box, 4, 0.24);
    if (name == "burst") return Path::star(box, 14, 0.84);
    // Path::rectangle cuts the radius down to half the side, so the pill's ends are fully round.
    return Path::rectangle(box, name == "pill" ? box.side() : radius);
}

Path textPath(const std::string& text, Box box, double size, Font font, double align) {
    // Cairo drops the letters that lie far outside its surface, so that is as long as any line.
    const Canvas scratch(static_cast<int>(100 * EM), 1);
    PangoLayout* layout = pango_cairo_create_layout(scratch.cairo());
    PangoFontDescription* face =
        pango_font_description_from_string(font == Font::Display ? "Vollkorn, DejaVu Serif Bold" : "DejaVu Sans Bold");
    pango_font_description_set_absolute_size(face, EM * PANGO_SCALE);
    pango_layout_set_font_description(layout, face);
    pango_font_description_free(face);
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_font_features_new("lnum"));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);

    Path block;
    double baseline = -EM;
    for (const std::string& line : split(text, '\n')) {
        pango_layout_set_text(layout, line.c_str(), -1);
        // Drops the previous line's letters, which currentOf would otherwise copy again.
        cairo_new_path(scratch.cairo());
        pango_cairo_layout_line_path(scratch.cairo(), pango_layout_get_line_readonly(layout, 0));
        const Path letters = Path::currentOf(scratch.cairo());
        baseline += EM;
        // Puts the line's own `align` point at x = 0, so lines of different widths line up there.
        // The first baseline is at 0 and the next ones are EM apart.
        block.add(letters.moved(-letters.bounds().at(align, 0).x, baseline));
    }
    g_object_unref(layout);

    // Centred by its capitals, so that words with and without descenders share a baseline.
    const Box ink = block.bounds();
    // Blank text has no width to divide by.
    if (ink.w <= 0) return {};
    const Box body{ink.x, -CAPITAL_HEIGHT, ink.w, baseline + CAPITAL_HEIGHT};
    // The scale is the smallest of three limits: the wanted size, the height for all lines, and
    // the width with letters at their narrowest. With ink 400 wide, a size of 100 and a box of 160
    // by 100 the limits are 0.5, 0.5 and 0.51; the width is then cut from 200 to 160. In a box 120
    // wide the scale drops to 0.38 and the letters are at 0.78 of their natural width.
    const double tall = std::min({size / EM, box.h / (baseline + EM), box.w / ink.w / NARROWEST});
    const double width = std::min(ink.w * tall, box.w);
    return block.mapped(body,
                        {box.x + align * (box.w - width), box.centre().y - body.h * tall / 2, width, body.h * tall});
}

}  // namespace builder
