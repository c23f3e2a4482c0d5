/*
 * Lays pictures out in rows on one sheet, each on a faint panel with its label below, and returns
 * the sheet as PNG data. Image files and emblems first become entries, a size with a function that
 * draws into a given box, so one layout serves both. All entries are placed before the canvas is
 * made, since its height is known only then.
 */
#include "ContactSheet.h"

#include "styles/Style.h"

namespace builder {
namespace {

constexpr double SHEET_WIDTH = 1600;
// Two pictures of this width fit in a row: they start at 10 and 800, and the second ends at 1580.
constexpr double LARGEST_WIDTH = 780;
constexpr double NARROWEST_CELL = 100;
constexpr double LABEL_HEIGHT = 14;
constexpr double GAP = 10;

struct Entry {
    std::string label;
    // Holds just the size at first; the layout moves it to its place before drawing.
    Box box;
    std::function<void(Canvas&, Box)> draw;
};

std::string sheetOf(std::vector<Entry> entries) {
    if (entries.empty()) throw Error("nothing matches");
    Point next{GAP, GAP};
    double bottom = 0;
    for (Entry& entry : entries) {
        const double width = std::max(entry.box.w, NARROWEST_CELL);
        // The new row starts below the lowest label so far, gap included, so a tall picture
        // earlier in the row is not overlapped.
        if (next.x + width > SHEET_WIDTH) next = {GAP, bottom};
        entry.box = entry.box.moved(next.x, next.y);
        next.x += static_cast<int>(width) + GAP;
        bottom = std::max(bottom, static_cast<int>(entry.box.bottom()) + LABEL_HEIGHT + GAP);
    }
    // Cairo cannot make an image surface higher than 32767 pixels.
    if (bottom > INT16_MAX) throw Error("too many images for one sheet");

    Canvas sheet(static_cast<int>(SHEET_WIDTH), static_cast<int>(bottom));
    sheet.fill(sheet.box(), NIGHT.darker(0.3));
    for (const auto& [label, box, draw] : entries) {
        sheet.fill(box, WHITE.faded(0.05));
        draw(sheet, box);
        const Box below{box.x, box.bottom(), std::max(box.w, NARROWEST_CELL), LABEL_HEIGHT};
        sheet.fill(textPath(label, below, 10, Font::Plain, 0), STEEL.lighter(0.4));
    }
    return sheet.png();
}

Entry entryOf(const fs::path& file) {
    const std::shared_ptr<cairo_surface_t> image(cairo_image_surface_create_from_png(file.c_str()),
                                                 cairo_surface_destroy);
    const double width = cairo_image_surface_get_width(image.get());
    // Wide images shrink and small ones keep their size: 1560 pixels give a scale of 0.5, 300 give
    // 1.
    const double scale = std::min(1.0, LARGEST_WIDTH / width);
    // The copy of the shared pointer keeps the surface alive until the sheet is drawn, long after
    // this function returns.
    const auto draw = [=](Canvas& sheet, Box box) {
        sheet.clipped(Path::rectangle(box), [&] {
            cairo_translate(sheet.cairo(), box.x, box.y);
            cairo_scale(sheet.cairo(), scale, scale);
            cairo_set_source_surface(sheet.cairo(), image.get(), 0, 0);
            cairo_paint(sheet.cairo());
        });
    };
    return {file.stem(), {0, 0, width * scale, cairo_image_surface_get_height(image.get()) * scale}, draw};
}

}  // namespace

std::string imageSheet(const fs::path& pack, const std::vector<std::string>& prefixes) {
    const std::vector<fs::path> files = filesBelow(pack);
    std::vector<Entry> entries;
    for (const std::string& prefix : prefixes) {
        for (const fs::path& file : files) {
            const bool matches = file.lexically_relative(pack).string().starts_with(prefix);
            if (matches && file.extension() == ".png") entries.push_back(entryOf(file));
        }
    }
    // Similar heights end up side by side, which wastes little room in a row. Equal ones keep the
    // order of the prefixes and files.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.box.h < b.box.h; });
    return sheetOf(std::move(entries));
}

std::string emblemSheet(const std::vector<std::string>& names) {
    std::vector<Entry> entries;
    for (const std::string& name : names) {
        const auto draw = [name](Canvas& sheet, Box box) { drawRelief(sheet, emblemPath(name, box.inset(8)), GOLD); };
        entries.push_back({name, {0, 0, NARROWEST_CELL, NARROWEST_CELL}, draw});
    }
    return sheetOf(std::move(entries));
}

}  // namespace builder
