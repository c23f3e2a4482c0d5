#include "engine/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/action/Scheduler.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

/// What every OpenGL ES 2 device of interest takes; a larger text is drawn coarser.
constexpr float MAX_TEXTURE_SIDE = 4096;
constexpr std::size_t MEASUREMENTS_KEPT = 2048;

template <auto Free>
struct Deleter {
    void operator()(auto* pointer) const { Free(pointer); }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, Deleter<Free>>;

/// Metrics are unhinted, so that a text measures the same whatever scale it is drawn at.
PangoContext* sharedContext() {
    static PangoContext* const context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
        pango_cairo_context_set_font_options(made, options.get());
        pango_context_set_round_glyph_positions(made, FALSE);
        return made;
    }();
    return context;
}

Owned<PangoFontDescription, pango_font_description_free> describe(std::string_view font, float size) {
    Owned<PangoFontDescription, pango_font_description_free> description(pango_font_description_new());
    pango_font_description_set_family_static(description.get(), font.starts_with("Verdana")
                                                                    ? "DejaVu Sans,WenQuanYi Micro Hei"
                                                                    : "Liberation Sans,WenQuanYi Micro Hei");
    if (font.ends_with("-Bold")) pango_font_description_set_weight(description.get(), PANGO_WEIGHT_BOLD);
    pango_font_description_set_absolute_size(description.get(), std::max(size, 1.0f) * PANGO_SCALE);
    return description;
}

/// Each face is loaded in a frame of its own, so that launching stays smooth.
void prepareFrom(const std::shared_ptr<const std::vector<std::pair<std::string, float>>>& faces, std::size_t next) {
    if (next >= faces->size()) return;
    Scheduler& scheduler = Director::shared().getScheduler();
    scheduler.scheduleOnce({&scheduler,
                            [faces, next] {
                                const auto& [font, size] = (*faces)[next];
                                TextLayout{"0", font, size}.measure();
                                prepareFrom(faces, next + 1);
                            }},
                           0);
}

PangoAlignment toPango(Align align) {
    switch (align) {
        case Align::Left: return PANGO_ALIGN_LEFT;
        case Align::Right: return PANGO_ALIGN_RIGHT;
        default: return PANGO_ALIGN_CENTER;
    }
}

Owned<PangoLayout, g_object_unref> shape(const TextLayout& text) {
    Owned<PangoLayout, g_object_unref> layout(pango_layout_new(sharedContext()));
    pango_layout_set_font_description(layout.get(), describe(text.font, text.fontSize).get());
    pango_layout_set_alignment(layout.get(), toPango(text.align));
    if (text.box.width > 0) {
        pango_layout_set_width(layout.get(), pango_units_from_double(text.box.width));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    // Servers and players send texts too, and those may be anything.
    const Owned<gchar, g_free> valid(g_utf8_make_valid(text.text.data(), static_cast<gssize>(text.text.size())));
    pango_layout_set_text(layout.get(), valid.get(), -1);
    return layout;
}

Size neededSize(PangoLayout& layout) {
    int width = 0;
    int height = 0;
    pango_layout_get_size(&layout, &width, &height);
    return {PANGO_PIXELS_CEIL(width), PANGO_PIXELS_CEIL(height)};
}

Size boxedSize(Size box, Size needed) {
    return {box.width > 0 ? box.width : needed.width, box.height > 0 ? box.height : needed.height};
}

}  // namespace

std::size_t TextLayoutHash::operator()(const TextLayout& layout) const {
    std::size_t hash = std::hash<std::string>()(layout.text);
    const auto mix = [&hash](std::size_t more) { hash ^= more + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(std::hash<std::string>()(layout.font));
    mix(std::hash<float>()(layout.fontSize));
    mix(std::hash<float>()(layout.box.width));
    mix(std::hash<float>()(layout.box.height));
    mix(static_cast<std::size_t>(layout.align) * 3 + static_cast<std::size_t>(layout.verticalAlign));
    return hash;
}

void TextLayout::prepareFonts(std::vector<std::pair<std::string, float>> faces) {
    // Making the font map starts reading the system's fonts on a thread of the font stack's own.
    sharedContext();
    prepareFrom(std::make_shared<const std::vector<std::pair<std::string, float>>>(std::move(faces)), 0);
}

Size TextLayout::measure() const {
    if (box.width > 0 && box.height > 0) return box;
    // Screens measure the same texts again and again (each label of a number or a name, each chat line as it is
    // wrapped), and shaping a text with the font stack costs more than the rest of a frame.
    static auto* const sizes = new std::unordered_map<TextLayout, Size, TextLayoutHash>();
    if (const auto found = sizes->find(*this); found != sizes->end()) return found->second;
    if (sizes->size() >= MEASUREMENTS_KEPT) sizes->clear();
    return sizes->emplace(*this, boxedSize(box, neededSize(*shape(*this)))).first->second;
}

Bitmap TextLayout::render(float scale) const {
    const auto layout = shape(*this);
    const Size needed = neededSize(*layout);
    const Size size = boxedSize(box, needed);
    scale = std::min(scale, MAX_TEXTURE_SIDE / std::max({size.width, size.height, 1.0f}));
    Bitmap bitmap(std::max(1, static_cast<int>(std::ceil(size.width * scale))),
                  std::max(1, static_cast<int>(std::ceil(size.height * scale))));

    const float spare = std::max(0.0f, size.height - needed.height);
    const float top = verticalAlign == VAlign::Top ? 0 : verticalAlign == VAlign::Center ? spare / 2 : spare;

    // White premultiplied pixels have four equal bytes, so cairo's channel order does not matter.
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.pixels.data()), CAIRO_FORMAT_ARGB32,
                                            bitmap.width, bitmap.height, bitmap.width * 4));
    const Owned<cairo_t, cairo_destroy> canvas(cairo_create(surface.get()));
    cairo_scale(canvas.get(), scale, scale);
    cairo_set_source_rgb(canvas.get(), 1, 1, 1);
    cairo_move_to(canvas.get(), 0, std::floor(top));
    pango_cairo_show_layout(canvas.get(), layout.get());
    cairo_surface_flush(surface.get());
    return bitmap;
}

}  // namespace engine
