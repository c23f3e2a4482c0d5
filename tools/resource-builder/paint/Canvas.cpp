/*
 * Draws with cairo on an ARGB32 surface and encodes the result as PNG. Plain fills and strokes go
 * straight to cairo, while shadows, halos and silhouettes are first drawn as coverage in a Mask,
 * blurred there and then painted through it in one colour. Shading and recolouring work on the
 * pixels themselves, which hold colours multiplied by their alpha. Code that writes pixels must
 * flush the surface before and mark it dirty after, or cairo may go on with stale contents.
 */
#include "paint/Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace builder {
namespace {

using Context = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

// The context takes its own reference to the surface, so dropping ours leaves the context as the
// owner and the surface goes when it does.
Context newContext(cairo_format_t format, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
    Context context(cairo_create(surface), cairo_destroy);
    cairo_surface_destroy(surface);
    cairo_set_line_join(context.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context.get(), CAIRO_LINE_CAP_ROUND);
    return context;
}

// Packs a straight colour as cairo wants it, multiplied by alpha. Red at half opacity has an alpha
// of 127.5, so both alpha and red round to 128 and the pixel is 0x80800000. Clamping to 1 keeps a
// channel from exceeding its alpha.
uint32_t pixelOf(Colour colour) {
    const double alpha = std::clamp(colour.a, 0.0, 1.0) * 255;
    const auto channel = [alpha](double value) {
        return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * alpha));
    };
    return channel(1) << 24 | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
}

uint32_t* pixelsOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
}

/// Coverage of an area, at one sample in `cell` pixels. Wide blurs stay cheap because they work on coarse masks.
class Mask {
public:
    // The area is in canvas pixels. Its corner is rounded down to a whole pixel, and the two extra
    // cells make up for that shift and for the cut-off fraction: 10.5 pixels at a cell of 1 give
    // 12 columns.
    Mask(Box area, double cell, const std::function<void(cairo_t*)>& draw)
        : corner_{std::floor(area.x), std::floor(area.y)},
          cell_(cell),
          width_(static_cast<int>(area.w / cell) + 2),
          height_(static_cast<int>(area.h / cell) + 2),
          context_(newContext(CAIRO_FORMAT_A8, width_, height_)) {
        // With this scale and shift the callback draws in canvas coordinates, and corner_ lands on
        // sample 0, 0.
        cairo_scale(context_.get(), 1 / cell, 1 / cell);
        cairo_translate(context_.get(), -corner_.x, -corner_.y);
        draw(context_.get());
        cairo_surface_flush(surface());
        bytes_ = cairo_image_surface_get_data(surface());
        stride_ = cairo_image_surface_get_stride(surface());
    }

    // Two passes of a plain average come close to a smooth bell curve; a radius below 2 gets one.
    // A radius of 10 with a cell of 2 gives a reach of 10 / 2 / 2.5 = 2 samples, so two passes
    // spread the coverage by 4 samples, or 8 pixels.
    void blur(double radius) {
        const int reach = std::max(1, static_cast<int>(std::lround(radius / cell_ / 2.5)));
        for (int pass = 0; pass < (radius < 2 ? 1 : 2); ++pass) {
            for (int y = 0; y < height_; ++y)
                smooth(bytes_ + static_cast<std::ptrdiff_t>(y) * stride_, width_, 1, reach);
            // A column is smoothed like a row, with the stride as the step from one sample to the
            // next.
            for (int x = 0; x < width_; ++x) smooth(bytes_ + x, height_, stride_, reach);
        }
        cairo_surface_mark_dirty(surface());
    }

    /// Covers every sample that cannot be reached from the corner over uncovered ones.
    void fillHoles() {
        // Starts fully covered; the flood clears what it reaches, and a cleared sample also counts
        // as visited. The corner itself must be uncovered, or nothing is cleared.
        std::vector<uint8_t> filled(static_cast<std::size_t>(stride_) * height_, 255);
        std::vector<std::pair<int, int>> open{{0, 0}};
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            const int at = y * stride_ + x;
            // The bounds are tested before the index is used. Samples more than half covered stop
            // the flood, and as it moves in four directions, walls that touch only at a corner
            // hold it too.
            if (x < 0 || y < 0 || x >= width_ || y >= height_ || filled[at] == 0 || bytes_[at] > 127) continue;
            filled[at] = 0;
            open.insert(open.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
        }
        std::copy(filled.begin(), filled.end(), bytes_);
    }

    // Blurs, then keeps the top fifth of the range stretched to full: 204 and less become 0, 230
    // becomes 130 and 255 stays. Samples near an edge lose coverage to the blur and drop out, so
    // the edge moves inwards and keeps a soft ramp.
    void shrink(double by) {
        blur(2 * by);
        for (int i = 0; i < stride_ * height_; ++i)
            bytes_[i] = static_cast<uint8_t>(std::max(0, 5 * bytes_[i] - 4 * 255));
        cairo_surface_mark_dirty(surface());
    }

    void paintOn(cairo_t* cairo, Colour colour) const {
        cairo_save(cairo);
        cairo_translate(cairo, corner_.x, corner_.y);
        cairo_scale(cairo, cell_, cell_);
        cairo_set_source_rgba(cairo, colour.r, colour.g, colour.b, colour.a);
        cairo_mask_surface(cairo, surface(), 0, 0);
        cairo_restore(cairo);
    }

    /// For a mask whose cell is one pixel.
    double at(double x, double y) const {
        // Clamped, so that a neighbour asked for just beyond the mask gives the border sample.
        const int column = std::clamp(static_cast<int>(x - corner_.x), 0, width_ - 1);
        return bytes_[std::clamp(static_cast<int>(y - corner_.y), 0, height_ - 1) * stride_ + column] / 255.0;
    }

private:
    cairo_surface_t* surface() const { return cairo_get_target(context_.get()); }

    // Averages each sample with `reach` neighbours on both sides; those beyond the ends count as
    // 0. sums_[k] is the total of the samples before k - reach, so one subtraction gives a
    // window's sum, whatever its width. The sums are complete before the line is overwritten.
    void smooth(uint8_t* line, int count, int step, int reach) {
        const int window = 2 * reach + 1;
        sums_.assign(count + window, 0);
        for (int i = 0; i < count + reach; ++i)
            sums_[i + reach + 1] = sums_[i + reach] + (i < count ? line[static_cast<std::ptrdiff_t>(i) * step] : 0);
        // Divides by multiplying and shifting. The 1 makes up for the cut-off fraction: for a
        // window of 5 fully covered samples, 1275 * 13108 >> 16 is 255, while 13107 would give 254
        // and dim solid areas with each pass.
        const int share = 65536 / window + 1;
        for (int i = 0; i < count; ++i)
            line[static_cast<std::ptrdiff_t>(i) * step] =
                static_cast<uint8_t>((sums_[i + window] - sums_[i]) * share >> 16);
    }

    Point corner_;
    double cell_;
    // Must stay declared before context_, whose initializer reads them.
    int width_, height_;
    Context context_;
    // Points into the surface that context_ owns, so it stays valid when a Mask is moved.
    uint8_t* bytes_ = nullptr;
    int stride_ = 0;
    // Kept between calls, so that smoothing does not allocate for each row and column.
    std::vector<int> sums_;
};

Mask blurredMask(const Path& path, double radius, double cell) {
    // The negative inset leaves a margin for the blur to run out into.
    Mask mask(path.bounds().inset(-radius - 2), cell, [&](cairo_t* cairo) {
        path.appendTo(cairo);
        cairo_fill(cairo);
    });
    mask.blur(radius);
    return mask;
}

// Above a radius of 5 the blur has a constant reach of 5 / 2.5 = 2 samples: a radius of 20 uses
// cells of 4 pixels. Below that a cell is one pixel.
double cellFor(double radius) {
    return std::max(1.0, radius / 5);
}

}  // namespace

// Takes over the caller's reference to the pattern. Copies of a Paint share it.
Paint::Paint(cairo_pattern_t* pattern, const Stops& stops) : pattern_(pattern, cairo_pattern_destroy) {
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(pattern, at, c.r, c.g, c.b, c.a);
}

Paint::Paint(Colour colour) : Paint(cairo_pattern_create_rgba(colour.r, colour.g, colour.b, colour.a), {}) {}

Paint Paint::linear(Point from, Point to, const Stops& stops) {
    return {cairo_pattern_create_linear(from.x, from.y, to.x, to.y), stops};
}

// The gradient is a circle of radius 100 about the origin, and the pattern's matrix leads from the
// canvas to it. In a box 50 wide the scale is 4, so the right edge, 25 from the centre, falls on
// 100. The box needs a width and a height above 0.
Paint Paint::radial(Box box, const Stops& stops) {
    Paint paint(cairo_pattern_create_radial(0, 0, 0, 0, 0, 100), stops);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, 200 / box.w, 200 / box.h);
    cairo_matrix_translate(&matrix, -box.centre().x, -box.centre().y);
    cairo_pattern_set_matrix(paint.pattern(), &matrix);
    return paint;
}

Canvas::Canvas(int width, int height) : cairo_(newContext(CAIRO_FORMAT_ARGB32, width, height)) {}

Box Canvas::box() const {
    return {0, 0, static_cast<double>(cairo_image_surface_get_width(surface())),
            static_cast<double>(cairo_image_surface_get_height(surface()))};
}

void Canvas::fill(const Path& path, const Paint& paint) {
    path.appendTo(cairo());
    cairo_set_source(cairo(), paint.pattern());
    // Filling also clears cairo's current path, as stroking and clipping do, so the next path
    // starts afresh.
    cairo_fill(cairo());
}

void Canvas::stroke(const Path& path, const Paint& paint, double width) {
    path.appendTo(cairo());
    cairo_set_source(cairo(), paint.pattern());
    cairo_set_line_width(cairo(), width);
    cairo_stroke(cairo());
}

void Canvas::blur(const Path& path, Colour colour, double radius) {
    blurredMask(path, radius, cellFor(radius)).paintOn(cairo(), colour);
}

// The stroke widens the shape by half the gap on both sides of an opening, which closes it. What
// lies behind can then no longer be reached from the corner and is filled, and the shrinking takes
// about half the gap off again. The margin of twice the gap keeps the mask's corner uncovered, as
// fillHoles needs.
void Canvas::silhouette(const Path& path, Colour colour, double gap) {
    Mask mask(path.bounds().inset(-2 * gap), cellFor(gap / 2), [&](cairo_t* cairo) {
        path.appendTo(cairo);
        // Keeps the path for the stroke below.
        cairo_fill_preserve(cairo);
        cairo_set_line_width(cairo, gap);
        cairo_stroke(cairo);
    });
    mask.fillHoles();
    mask.shrink(gap / 2);
    mask.paintOn(cairo(), colour);
}

// Takes the blurred shape as a height that rises from its edges inwards. Where it rises to the
// right or downwards the slope is positive and gets ivory, elsewhere ink, so the light seems to
// come from the upper left, and more from above. A deeper blur has gentler slopes, hence the
// factor of depth. With a strength of 1, a lit of -0.5 lays on ink at 0.4.
void Canvas::emboss(const Path& path, double depth, double strength) {
    const Mask height = blurredMask(path, depth, 1);
    const Box bounds = path.bounds();
    // A whole-pixel corner puts the samples on pixel centres; the extra pixel makes up for
    // rounding it down.
    const Box area{std::floor(bounds.x), std::floor(bounds.y), bounds.w + 1, bounds.h + 1};
    clipped(path, [&] {
        shade(area, 1, [&](double x, double y) {
            const double slope =
                0.55 * (height.at(x + 1, y) - height.at(x - 1, y)) + 0.85 * (height.at(x, y + 1) - height.at(x, y - 1));
            const double lit = std::clamp(slope * std::max(depth, 1.5) * 0.8, -1.0, 1.0) * strength;
            return lit > 0 ? IVORY.faded(lit) : INK.faded(-0.8 * lit);
        });
    });
}

void Canvas::light(Box box, Colour colour) {
    fill(box, Paint::radial(box, {{0, colour},
                                  {0.25, colour.faded(0.68)},
                                  {0.5, colour.faded(0.3)},
                                  {0.75, colour.faded(0.08)},
                                  {1, colour.faded(0)}}));
}

void Canvas::shade(Box box, double cell, const std::function<Colour(double, double)>& colourAt) {
    const int width = static_cast<int>(box.w / cell) + 1, height = static_cast<int>(box.h / cell) + 1;
    const Canvas samples(width, height);
    // ARGB32 rows are four bytes a pixel without padding, so one pointer can run through them all.
    uint32_t* pixel = pixelsOf(samples.surface());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            *pixel++ = pixelOf(colourAt(box.x + (x + 0.5) * cell, box.y + (y + 0.5) * cell));
    }
    cairo_surface_mark_dirty(samples.surface());

    // The samples may reach past the box by part of a cell, and the clip cuts that off.
    clipped(Path::rectangle(box), [&] {
        cairo_translate(cairo(), box.x, box.y);
        cairo_scale(cairo(), cell, cell);
        cairo_set_source_surface(cairo(), samples.surface(), 0, 0);
        // Repeats the border samples outwards; otherwise the smoothing would fade the box's edges
        // to clear. It applies to the source just set, so it has to follow it.
        cairo_pattern_set_extend(cairo_get_source(cairo()), CAIRO_EXTEND_PAD);
        cairo_paint(cairo());
    });
}

// The restore undoes the clip and also whatever `draw` did to the transform or source, which shade
// relies on.
void Canvas::clipped(const Path& path, const std::function<void()>& draw) {
    cairo_save(cairo());
    path.appendTo(cairo());
    cairo_clip(cairo());
    draw();
    cairo_restore(cairo());
}

void Canvas::draw(const Canvas& other, double opacity) {
    cairo_set_source_surface(cairo(), other.surface(), 0, 0);
    cairo_paint_with_alpha(cairo(), opacity);
}

// The mask takes just the alpha of what is on the canvas, moved down by `drop`. It is finished
// before the canvas is painted on, so the halo does not feed on itself.
void Canvas::addHalo(Colour colour, double radius, double drop) {
    Mask mask(box(), cellFor(radius), [&](cairo_t* cairo) {
        cairo_set_source_surface(cairo, surface(), 0, drop);
        cairo_paint(cairo);
    });
    mask.blur(radius);
    // From here paint goes beneath what is already there; the normal operator must be set again
    // afterwards.
    cairo_set_operator(cairo(), CAIRO_OPERATOR_DEST_OVER);
    mask.paintOn(cairo(), colour);
    // The second coat strengthens the faint parts: where an opaque colour has half coverage, the
    // two give 0.75.
    mask.paintOn(cairo(), colour);
    cairo_set_operator(cairo(), CAIRO_OPERATOR_OVER);
}

// `change` gets and returns straight colours, so the alpha is divided out first and pixelOf
// multiplies it in again: 0x80400000 is passed on as a red of 64 / 128 = 0.5. Clear pixels would
// divide by 0 and are left as they are.
void Canvas::recolour(const std::function<Colour(Colour)>& change) {
    uint32_t* pixel = pixelsOf(surface());
    for (const uint32_t* end = pixel + static_cast<size_t>(box().w * box().h); pixel < end; ++pixel) {
        const double alpha = *pixel >> 24;
        if (alpha == 0) continue;
        *pixel = pixelOf(
            change({(*pixel >> 16 & 255) / alpha, (*pixel >> 8 & 255) / alpha, (*pixel & 255) / alpha, alpha / 255}));
    }
    cairo_surface_mark_dirty(surface());
}

std::string Canvas::png() const {
    const auto width = static_cast<uint32_t>(box().w), height = static_cast<uint32_t>(box().h);
    std::string bytes;
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(writer);
    const auto append = [](png_structp from, png_bytep data, size_t size) {
        static_cast<std::string*>(png_get_io_ptr(from))->append(reinterpret_cast<const char*>(data), size);
    };
    // The bytes go straight into the string, so there is nothing to flush.
    png_set_write_fn(writer, &bytes, append, [](png_structp) {});
    png_set_compression_level(writer, 1);
    png_set_filter(writer, 0, PNG_FILTER_UP);
    // An image without any clear pixel leaves its alpha out: a quarter less to read back when a screen opens.
    const uint32_t* const pixels = pixelsOf(surface());
    const bool opaque =
        std::all_of(pixels, pixels + std::size_t{width} * height, [](uint32_t p) { return p >> 24 == 255; });
    png_set_IHDR(writer, info, width, height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);

    const uint32_t* pixel = pixels;
    std::vector<png_byte> row(std::size_t{opaque ? 3U : 4U} * width);
    for (uint32_t y = 0; y < height; ++y) {
        // `out` moves on by three or four bytes for each pixel, as the row was sized for.
        for (png_byte* out = row.data(); out < row.data() + row.size(); ++pixel) {
            const uint32_t alpha = *pixel >> 24;
            for (int shift : {16, 8, 0}) {
                // PNG wants straight colours, so the alpha is divided out: 64 at an alpha of 128
                // becomes 127. Alphas of 0 and 255 need no division, and 0 would not allow one.
                const uint32_t value = *pixel >> shift & 255;
                *out++ =
                    static_cast<png_byte>(alpha == 0 || alpha == 255 ? value : std::min(value * 255 / alpha, 255U));
            }
            if (!opaque) *out++ = static_cast<png_byte>(alpha);
        }
        png_write_row(writer, row.data());
    }
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return bytes;
}

}  // namespace builder
