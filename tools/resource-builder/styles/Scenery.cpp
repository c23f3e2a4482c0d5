// Whole pictures: backdrops, landscapes, maps, floors and card art.

#include "paint/Noise.h"
#include "styles/Style.h"

namespace builder {
namespace {

// Selects the outline in plantPath. Nothing yields an empty path there, so the loops that place
// plants need no special case.
enum class Growth { Pines, Trees, Spires, Nothing };

// The palette of a picture. The horizon doubles as the haze that distant ranges and hills fade
// into, and the sun also tints highlights, stars and glints. Rows are filled by position, and six
// colours in a row would let a swap compile unnoticed.
struct Mood {
    std::string_view name;
    Colour zenith, horizon, sun, rock, land, water;
    Growth growth;
    bool starry;
};

constexpr auto hex = Colour::hex;

// Names are looked up by moodOf, and drawLandscape also compares them with "cavern" and "sea", so
// renaming either of those rows changes what gets drawn.
const Mood MOODS[] = {
    {"night", hex(0x070c26), hex(0x3a62a8), hex(0xd8ecff), hex(0x2c3f78), hex(0x1c3f58), hex(0x142c5c), Growth::Pines,
     true},
    {"dusk", hex(0x1d1650), hex(0xf58a5a), hex(0xffd98a), hex(0x5d3a78), hex(0x54385c), hex(0x34306e), Growth::Pines,
     true},
    {"dawn", hex(0x35559c), hex(0xffcf9a), hex(0xfff3c4), hex(0x7a6fa6), hex(0x5f8558), hex(0x4478ac), Growth::Trees,
     false},
    {"day", hex(0x2a6cc4), hex(0xbfe6f5), hex(0xfffbe0), hex(0x6684b0), hex(0x5c9e48), hex(0x2a7cb4), Growth::Trees,
     false},
    {"forest", hex(0x0b2e38), hex(0x9ad69a), hex(0xf3ffc0), hex(0x2f6b62), hex(0x2f7440), hex(0x1c6078), Growth::Pines,
     false},
    {"desert", hex(0x3d5c9c), hex(0xffd08a), hex(0xfff2c8), hex(0xb06a48), hex(0xd09a52), hex(0x2a94a4),
     Growth::Nothing, false},
    {"snow", hex(0x1c3670), hex(0xbfe0f5), hex(0xffffff), hex(0x6488bc), hex(0xb4d0e8), hex(0x2c6098), Growth::Pines,
     true},
    {"volcano", hex(0x1c0812), hex(0xe8521e), hex(0xffc850), hex(0x561e24), hex(0x48282a), hex(0xe85410),
     Growth::Spires, false},
    {"sea", hex(0x0c3468), hex(0x8fe0e0), hex(0xf0fff0), hex(0x36749a), hex(0x58a468), hex(0x14689c), Growth::Trees,
     false},
    {"swamp", hex(0x0e1620), hex(0x6f9460), hex(0xd8f59a), hex(0x30463f), hex(0x42552f), hex(0x22443e), Growth::Trees,
     true},
    {"cavern", hex(0x080a18), hex(0x1f7088), hex(0x7ff0f0), hex(0x20304c), hex(0x2e3850), hex(0x146c84), Growth::Spires,
     false},
    {"arcane", hex(0x10082e), hex(0x9a4fd0), hex(0xffd0fa), hex(0x422a80), hex(0x44307a), hex(0x241c60), Growth::Spires,
     true},
};

// Returns a reference to a row of the table, which lasts as long as the program, so callers may
// keep it while they draw.
const Mood& moodOf(const Brush& b, std::string_view fallback) {
    return lookUp(MOODS, b.text("mood", fallback), "mood");
}

// Rises smoothly from 0 at `from` to 1 at `to`, is flat at both ends and stays constant beyond
// them. A quarter of the way gives 0.16, halfway 0.5. The two limits must differ, or it divides by
// zero.
double ramp(double value, double from, double to) {
    const double t = std::clamp((value - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

/// Darkens the corners, and all of it by the layer's `dim`.
void drawVignette(Brush& b, double strength) {
    const double dim = b.number("dim", 0);
    b.canvas.shade(b.box, 8, [&](double x, double y) {
        // Measured in fractions of width and height, so the shade follows the box's proportions:
        // the middle of an edge is at 0.5 and a corner at 0.71.
        const double distance = std::hypot((x - b.box.centre().x) / b.box.w, (y - b.box.centre().y) / b.box.h);
        // The dim is a floor, and the vignette works on what remains, so the sum cannot pass 1
        // while both are within 0 to 1. With dim 0.2 and strength 0.55 the centre gets 0.2 and a
        // corner about 0.62.
        return INK.faded(dim + (1 - dim) * strength * ramp(distance, 0.28, 0.78));
    });
}

/// A peak that is lit from the left and fades into `haze` at its foot.
void drawMountain(Canvas& canvas, Box box, Colour rock, Colour lit, Colour haze, Random& random) {
    constexpr int STEPS = 7;
    const Point peak = box.at(random.between(0.42, 0.58), 0);
    // Walks from the peak to a foot given as a fraction of the width, in seven steps of equal
    // height. The exponent makes it steeper near the top: three steps down, at 0.43 of the height,
    // it has gone just 0.36 of the way outwards.
    const auto slope = [&](double foot, double roughness) {
        std::vector<Point> points{peak};
        for (int i = 1; i <= STEPS; ++i) {
            const double t = static_cast<double>(i) / STEPS;
            const double x = peak.x + (box.at(foot, 0).x - peak.x) * std::pow(t, 1.2);
            points.push_back({x + random.between(-roughness, roughness) * box.w, box.y + t * box.h});
        }
        return points;
    };
    // Made once and shared by both faces. A second call would draw new random numbers, and the two
    // left edges would no longer match.
    const std::vector<Point> left = slope(0, 0.025);
    const auto face = [&](std::vector<Point> other) {
        // One slope runs down from the peak and the left one is added backwards, up to the peak
        // again, which closes the ring without crossing it.
        other.insert(other.end(), left.rbegin(), left.rend());
        return Path::polygon(other);
    };
    // The first face is the whole mountain. The lit one covers it from the left edge to about 0.56
    // of the width and turns transparent at the foot, so the haze beneath shows through.
    canvas.fill(face(slope(1, 0.025)), Paint::down(box, {{0, rock}, {0.5, rock.mixed(haze, 0.2)}, {1, haze}}));
    canvas.fill(face(slope(0.56, 0.05)), Paint::down(box, {{0, lit}, {0.4, lit.mixed(rock, 0.6)}, {1, haze.faded(0)}}));
}

// Places a plant with the middle of its base at `foot`. The outlines are drawn in a square of 100
// whose base line is 100, but their stems reach 104, so 4% of the height goes below the foot and
// into the ground. Each outline is parsed just once, on the first call.
Path plantPath(Growth growth, Point foot, double height) {
    static const Path pine =
        Path::parse("M50 0L64 28 57 27 73 54 63 52 82 84 54 82V104H46V82L18 84 37 52 27 54 43 27 36 28z");
    static const Path tree =
        Path::parse("M46 104V80C10 88 4 52 24 46C20 14 56 4 66 26C92 22 94 50 84 56C96 78 70 86 54 80V104z");
    static const Path spire = Path::parse("M28 104L20 56 36 70 48 4 62 60 76 42 72 104z");
    if (growth == Growth::Nothing) return {};
    const Path& plant = growth == Growth::Pines ? pine : growth == Growth::Trees ? tree : spire;
    return plant.mapped({0, 0, 100, 100}, {foot.x - height / 2, foot.y - height, height, height});
}

void drawSky(Brush& b, const Mood& mood, const Noise& noise, Point sun, double sunSize) {
    const Box box = b.box;
    b.canvas.shade(box, std::max(2.0, box.h / 180), [&](double x, double y) {
        const double down = (y - box.y) / box.h;
        // Is 1 at the sun and falls to 0.37 at a distance of 0.22 of the height.
        const double glow = std::exp(-std::hypot(x - sun.x, y - sun.y) / (box.h * 0.22));
        const Colour sky = mood.zenith.mixed(mood.horizon, ramp(down, -0.1, 0.68)).mixed(mood.sun, 0.75 * glow);
        // Clouds end here, which also spares the noise sampling for the part that ranges and hills
        // mostly cover.
        if (down > 0.7) return sky;
        // The pattern runs through 9 units over the height but just 2.6 over the same distance
        // sideways, so clouds come out about three and a half times as wide as tall.
        const double u = x / box.h * 2.6, v = down * 9;
        // The second sample lies slightly lower. Where the cloud is denser here than there, this
        // is its underside, and it takes the light of the low sun.
        const double cloud = noise.clouds(u, v, 5), below = noise.clouds(u, v + 0.16, 5);
        const Colour lit = mood.horizon.mixed(mood.sun, 0.35 + 0.6 * glow);
        return sky.mixed(mood.rock.mixed(sky, 0.5).mixed(lit, ramp(cloud - below, -0.07, 0.1)),
                         0.62 * ramp(cloud, 0.5, 0.72));
    });
    if (mood.starry) {
        // The count follows the proportions to keep the density even: 1600 by 900 gives 124.
        drawSparks(b.canvas, box.part(0, 0, 1, 0.4), mood.sun, static_cast<int>(70 * box.w / box.h), box.h * 0.011,
                   b.random);
    }
    // A size of 0 omits the disc, but the glow around the sun's position has already gone into the
    // sky.
    if (sunSize <= 0) return;
    const Box disc = Box::around(sun, sunSize, sunSize);
    b.canvas.light(disc.scaled(3), mood.sun.faded(0.7));
    b.canvas.fill(Path::ellipse(disc), Paint::down(disc, {{0, mood.sun.lighter(0.7)}, {1, mood.sun}}));
}

void drawRanges(Brush& b, const Mood& mood) {
    const Box box = b.box;
    // The far range comes first and is closer to the horizon's colour; the near one then covers
    // its foot.
    for (double nearness : {0.35, 0.75}) {
        const Colour rock = mood.horizon.mixed(mood.rock, nearness + 0.15),
                     haze = mood.horizon.mixed(mood.rock, nearness * 0.5);
        // Starts before the left edge and ends beyond the right one, so slopes of peaks outside
        // the picture still reach in. A step is at most 0.34 of the height and the narrowest
        // mountain about 0.35 wide, so neighbouring boxes overlap.
        for (double x = box.x - b.random.between(0, 0.2) * box.h; x < box.right() + box.h * 0.2;
             x += b.random.between(0.16, 0.34) * box.h) {
            // Is 0 in the middle and 1 at the sides, which raises the factor for the height from
            // 0.85 to 1.4 and keeps the view open in the middle.
            const double outwards = std::min(1.0, std::abs(x - box.centre().x) / box.w * 2);
            const double height =
                box.h * b.random.between(0.2, 0.3) * (0.85 + 0.55 * outwards) * (1.2 - 0.45 * nearness);
            const double foot = box.at(0, 0.68 + 0.08 * nearness).y;
            drawMountain(b.canvas, {x - height * 1.2, foot - height, height * 2.4, height}, rock,
                         rock.mixed(mood.sun, 0.42), haze, b.random);
        }
        // Begins 0.01 of the height above the feet and runs to the bottom, hiding the ragged base
        // line.
        b.canvas.fill(box.part(0, 0.67 + 0.08 * nearness, 1, 0.33 - 0.08 * nearness), haze);
    }
}

void drawLake(Brush& b, const Mood& mood, Point sun) {
    const Box lake = b.box.part(0, 0.68, 1, 0.32);
    b.canvas.fill(
        lake,
        Paint::down(lake, {{0, mood.horizon.mixed(mood.water, 0.4)}, {0.4, mood.water}, {1, mood.water.darker(0.5)}}));
    for (int i = 0; i < 90; ++i) {
        const double down = b.random.between(0, 1), spread = b.random.between(-1, 1);
        // Cubing gathers the glints beneath the sun: a spread of 0.5 moves one by 7.5% of the
        // lake's width. Squaring gathers them near the horizon, where they are also shorter and
        // thinner.
        const Point at{sun.x + std::pow(spread, 3) * lake.w * 0.6, lake.y + down * down * lake.h};
        b.canvas.fill(Path::ellipse(Box::around(at, lake.h * (0.1 + 0.3 * down), 1 + 2 * down)),
                      mood.sun.faded(0.4 - 0.25 * std::abs(spread)));
    }
}

void drawLandmark(Brush& b, const Mood& mood, Point foot) {
    const double side = b.box.side() * 0.42;
    Path landmark = emblemPath(b.text("landmark"), Box::around(foot, side * 1.3, side));
    // The emblem need not fill its box, so its real bounds decide. The lowest point ends up 0.07
    // of the side below the foot, to be buried by the hill that drawHills paints next.
    landmark = landmark.moved(0, foot.y + side * 0.07 - landmark.bounds().bottom());
    const Box bounds = landmark.bounds();
    b.canvas.light(bounds.scaled(1.9), mood.sun.faded(0.55));
    b.canvas.stroke(landmark, mood.sun.mixed(GOLD, 0.5).faded(0.6), side * 0.008);
    b.canvas.fill(landmark, Paint::down(bounds, {{0, mood.rock.darker(0.25)}, {1, mood.land.darker(0.45)}}));
    b.canvas.emboss(landmark, side * 0.012, 0.35);
}

void drawHills(Brush& b, const Mood& mood, const Noise& noise, bool onlyShore) {
    constexpr int RIDGES = 4;
    const Box box = b.box;
    // Paints from far to near; a shore uses just the nearest ridge, so the lake stays visible
    // behind it.
    for (int ridge = onlyShore ? RIDGES - 1 : 0; ridge < RIDGES; ++ridge) {
        const double nearness = ridge / (RIDGES - 1.0);
        // Gives the same height for the same x each time, so landmark, plants and ground agree. In
        // the middle the four ridges lie around 0.70, 0.79, 0.88 and 0.97 of the height. Towards
        // the sides the nearer ones rise by up to 0.11, which forms a valley.
        const auto crest = [&](double x) {
            const double outwards = std::pow((x - box.centre().x) / box.w * 2, 2);
            const double roll = noise.clouds(x / box.h * 2.2, 7.0 * ridge, 3) - 0.5;
            return Point{x, box.y + box.h * (0.7 + 0.27 * nearness - 0.11 * outwards * nearness + 0.11 * roll)};
        };
        // Drawn before the ground of its own ridge, which hides its foot, and nearer ridges may
        // stand in front of it.
        if (b.has("landmark") && ridge == (onlyShore ? RIDGES - 1 : 1))
            drawLandmark(b, mood, crest(box.at(onlyShore ? 0.8 : 0.5, 0).x));

        // Far ridges take up to 38% of the horizon's colour, while near ones darken, from 0.08 to
        // 0.70.
        const Colour top =
            mood.land.mixed(mood.horizon, 0.38 * (1 - nearness)).darker(0.08 + 0.62 * nearness * nearness);
        // Gathered into one path and filled in one go, before the ground that covers their feet.
        Path plants;
        for (double x = box.x; x < box.right(); x += box.h * b.random.between(0.008, 0.03) * (1 + 2 * nearness)) {
            const double outwards = std::abs(x - box.centre().x) / box.w * 2;
            // Noise makes the plants stand in groups, and the term for the sides thickens them
            // there. On the farthest ridge the noise must reach 0.62 in the middle but 0.12 at the
            // edge; on the nearest, 0.92 and 0.42.
            if (noise.at(x / box.h * 5, 3.0 * ridge) + 0.5 * outwards < 0.62 + 0.3 * nearness) continue;
            const double height = box.h * b.random.between(0.03, 0.055) * (1 + 3.2 * nearness * nearness);
            plants.add(plantPath(mood.growth, {x, crest(x).y + height * 0.1}, height));
        }
        b.canvas.fill(plants, top.darker(0.25));

        std::vector<Point> ground{box.at(1, 1), box.at(0, 1)};
        // Goes on to the first point at or past the right edge, or a gap could remain there.
        for (double x = box.x; x < box.right() + 6; x += 6) ground.push_back(crest(x));
        const Path hill = Path::polygon(ground);
        Box face = hill.bounds();
        // A fixed height makes the gradient equally steep on all ridges, however deep the visible
        // hill is.
        face.h = box.h * 0.2;
        // The same hill in a lighter colour, raised by 0.002 of the height: what the next fill
        // leaves uncovered is a thin lit line along the crest.
        b.canvas.fill(hill.moved(0, -box.h * 0.002), top.mixed(mood.sun, 0.3));
        b.canvas.fill(hill, Paint::down(face, {{0, top.mixed(mood.sun, 0.1)}, {1, top.darker(0.3)}}));
    }
}

void drawCaveRoof(Brush& b, const Mood& mood) {
    for (double nearness : {0.3, 0.8}) {
        std::vector<Point> roof{b.box.at(1, 0), b.box.at(0, 0)};
        for (double x = 0; x < 1.05; x += b.random.between(0.012, 0.04) * b.box.h / b.box.w * 1.6) {
            // The list starts with two corners, so even sizes give short points and odd ones long
            // points, in turn. That makes the hanging teeth.
            const double reach = roof.size() % 2 ? b.random.between(0.1, 0.3) : b.random.between(0.04, 0.1);
            // The second layer is darker and hangs half as far, so the first shows below it. The
            // last factor grows from 0.8 in the middle to 1.8 at the sides.
            roof.push_back(b.box.at(x, reach * (1.3 - nearness) * (0.8 + 4 * (x - 0.5) * (x - 0.5))));
        }
        b.canvas.fill(Path::polygon(roof), mood.rock.darker(nearness));
    }
}

// Paints from back to front, and the order matters: the haze of the ranges fills the picture down
// to its bottom and would cover a lake drawn earlier. Creating the noise draws from the random
// source first, so moving it changes the rest of the picture.
void drawLandscape(Brush& b, const Mood& mood, Point sun, double sunSize) {
    const Noise noise(b.random);
    const bool underground = mood.name == "cavern", coastal = mood.name == "sea";
    drawSky(b, mood, noise, sun, underground ? 0 : sunSize);
    drawRanges(b, mood);
    if (coastal) drawLake(b, mood, sun);
    drawHills(b, mood, noise, coastal);
    if (underground) drawCaveRoof(b, mood);
}

void drawWatermark(Brush& b, Colour colour) {
    // Callers need not check for an emblem themselves.
    if (!b.has("emblem")) return;
    const Box place = b.box.square().scaled(0.52);
    b.canvas.fill(emblemPath(b.text("emblem"), place), Paint::down(place, {{0, colour}, {1, colour.faded(0.35)}}));
}

void scene(Brush& b) {
    const Mood& mood = moodOf(b, "night");
    b.canvas.clipped(Path::rectangle(b.box), [&] {
        // Drawn in a statement of its own, because C++ does not fix the order in which arguments
        // are evaluated. Two draws in the call below could swap and give another picture for the
        // same seed.
        const double across = b.random.between(0.22, 0.42);
        drawLandscape(b, mood, b.box.at(across, b.random.between(0.24, 0.36)), b.box.side() * 0.12);
        drawSparks(b.canvas, b.box.part(0, 0.6, 1, 0.4), mood.sun, 26, b.box.h * 0.014, b.random);
        drawWatermark(b, mood.sun.faded(0.16));
        // Comes last, so that the dim also covers sparks and watermark.
        drawVignette(b, 0.55);
    });
}

void backdrop(Brush& b) {
    const Colour tint = b.colour("tint", NIGHT);
    // Scales the strongest channel to 1 and so keeps the hue but not the brightness: 0.1, 0.2, 0.4
    // becomes 0.25, 0.5, 1. The lower limit avoids a division by zero for black.
    const double peak = std::max({tint.r, tint.g, tint.b, 0.01});
    const Colour bright{tint.r / peak, tint.g / peak, tint.b / peak};
    const Colour deep = bright.darker(0.8), second = bright.mixed(Colour::parse("violet"), 0.45);
    const Noise noise(b.random);
    b.canvas.clipped(Path::rectangle(b.box), [&] {
        b.canvas.shade(b.box, 4, [&](double x, double y) {
            const double u = x / 330, v = y / 260, down = (y - b.box.y) / b.box.h;
            // One slow noise does two jobs: it shifts the point where the mist is sampled, which
            // bends it into streaks, and it chooses between the two colours.
            const double drift = noise.clouds(u + 9, v, 3);
            const double mist = ramp(noise.clouds(u + drift, v - drift, 5), 0.38, 0.85);
            // The share of the bright colours stays between 0.03 and 0.32, so the backdrop remains
            // dark.
            return deep.mixed(bright.mixed(second, ramp(drift, 0.35, 0.65)), 0.03 + 0.09 * down + 0.2 * mist);
        });
        // One spark for 5000 square pixels: 1920 by 1080 gets 414.
        drawSparks(b.canvas, b.box, bright.lighter(0.6).faded(0.7), static_cast<int>(b.box.w * b.box.h / 5000), 7.0,
                   b.random);
        drawSigil(b.canvas, b.box.square().scaled(0.92), bright.lighter(0.5).faded(0.075));
        drawWatermark(b, bright.lighter(0.5).faded(0.1));
        drawVignette(b, 0.65);
    });
}

void map(Brush& b) {
    const Mood& mood = moodOf(b, "day");
    const Noise noise(b.random);
    const Box box = b.box;
    // Maps the setting from 0 to 1 onto 0.2 to 0.7; the default of 0.3 gives 0.35.
    const double shore = b.number("water", 0.3) * 0.5 + 0.2;
    // Positive is land and negative is sea. With the default water, a noise of 0.5 gives 0.30 in
    // the middle but about -0.12 in a corner, so land gathers in the middle. Colours and plants
    // both use it, which keeps trees out of the water.
    const auto height = [&](double x, double y) {
        const double outwards = std::hypot((x - box.centre().x) / box.w, (y - box.centre().y) / box.h);
        return noise.clouds(x / 250, y / 180, 5) * 0.8 + 0.25 - 0.42 * ramp(outwards, 0.22, 0.72) - shore;
    };
    const Colour sand = mood.land.mixed(PARCHMENT, 0.6);
    b.canvas.clipped(Path::rectangle(box), [&] {
        b.canvas.shade(box, 2, [&](double x, double y) {
            const double h = height(x, y);
            // Darkens with depth and brightens near the shore. The sine follows the height, so its
            // crests form lines parallel to the coast, one for each 0.024 of depth, and they fade
            // out by -0.1.
            const Colour sea =
                mood.water.darker(0.4 * ramp(-h, 0, 0.2))
                    .lighter(0.35 * ramp(h, -0.04, 0) + 0.12 * ramp(std::sin(h * 260), 0.7, 1) * ramp(h, -0.1, 0));
            // Open sea needs no second height sample. The narrow range around zero is mixed from
            // sea and soil below, which softens the coast line.
            if (h < -0.003) return sea;
            // Compares with a point three pixels to the lower right. Ground that rises that way
            // faces the upper left and is lightened; the rest is darkened.
            const double slope = std::clamp((height(x + 3, y + 3) - h) * 16, -0.3, 0.3);
            const Colour soil = sand.mixed(mood.land, ramp(h, 0.008, 0.03))
                                    .mixed(mood.sun, 0.22 * noise.at(x / 90 + 20, y / 60))
                                    .mixed(mood.rock, 0.5 * ramp(h, 0.28, 0.45));
            return sea.mixed(slope > 0 ? soil.lighter(slope * 0.7) : soil.darker(-slope), ramp(h, -0.003, 0.003));
        });
        // Rows run downwards so that lower plants and peaks overlap those behind them. The extra
        // 20 pixels let in the tops of those that stand just below the edge.
        for (double y = box.y; y < box.bottom() + 20; y += 9) {
            for (double x = box.x; x < box.right(); x += 14) {
                // Braces evaluate from left to right, so x takes its random number before y.
                const Point at{x + b.random.between(-7, 7), y + b.random.between(-3, 3)};
                const double h = height(at.x, at.y), luck = b.random.between(0, 1);
                if (h > 0.35 && luck < 0.07) {
                    // The foot lies 0.15 of the size below the point, and the transparent haze
                    // lets the mountain melt into the ground.
                    const double size = b.random.between(34, 64);
                    drawMountain(b.canvas, {at.x - size, at.y - size, 2 * size, size * 1.15}, mood.rock.darker(0.35),
                                 mood.rock.lighter(0.75), mood.rock.faded(0), b.random);
                } else if (h > 0.04 && h < 0.3 && luck < 0.8 * ramp(noise.at(at.x / 80 + 31, at.y / 55), 0.58, 0.75)) {
                    // Plants keep above the beach and below the rock, and their chance follows
                    // another part of the noise, so they form woods with clearings between.
                    const double size = b.random.between(17, 27);
                    const Path plant = plantPath(mood.growth, at, size);
                    const Colour leaf = mood.land.darker(b.random.between(0.2, 0.4));
                    // The shadow falls to the lower right, in keeping with the shading of the
                    // ground.
                    b.canvas.fill(plant.moved(2, 1.5), INK.faded(0.25));
                    b.canvas.fill(plant, Paint::linear({at.x - size / 3, at.y - size}, at,
                                                       {{0, leaf.mixed(mood.sun, 0.35)}, {1, leaf.darker(0.35)}}));
                }
            }
        }
        drawVignette(b, 0.6);
    });
}

void floor(Brush& b) {
    const Colour tint = b.colour("tint", Colour::hex(0x3b4763));
    // The lower limit also keeps the loops finite, since a size of 0 would never advance them.
    const double size = std::max(8.0, b.number("size", 72));
    const Noise noise(b.random);
    b.canvas.clipped(Path::rectangle(b.box), [&] {
        // The dark base remains visible as the joints: slabs are inset by 1.5 on each side, so 3
        // pixels separate neighbours.
        b.canvas.fill(b.box, tint.darker(0.62));
        for (double y = b.box.y; y < b.box.bottom(); y += size) {
            // Each row starts up to one size left of the box, so joints do not line up between
            // rows. The width is set in the body before the step uses it.
            for (double x = b.box.x - b.random.between(0, size), width = 0; x < b.box.right(); x += width) {
                width = size * b.random.between(1, 1.9);
                const Box slab = Box{x, y, width, size}.inset(1.5);
                const Colour stone = tint.darker(b.random.between(0, 0.22));
                // A light line at the top and a dark one at the bottom make the slab look raised.
                b.canvas.fill(Path::rectangle(slab, 5), Paint::down(slab, {{0, stone.lighter(0.16)},
                                                                           {0.05, stone},
                                                                           {0.93, stone.darker(0.12)},
                                                                           {1, stone.darker(0.4)}}));
            }
        }
        b.canvas.shade(b.box, 3, [&](double x, double y) {
            return INK.faded(0.45 * ramp(noise.clouds(x / 110, y / 110, 5), 0.35, 0.85));
        });
        b.canvas.light(b.box, tint.lighter(0.5).faded(0.25));
        if (b.has("emblem")) drawSigil(b.canvas, b.box.square().scaled(0.86), GOLD.faded(0.16));
        drawWatermark(b, GOLD.faded(0.14));
        drawVignette(b, 0.8);
    });
}

void art(Brush& b) {
    const Mood& mood = moodOf(b, "night");
    const Colour tint = b.colour("tint", mood.sun.mixed(mood.horizon, 0.3));
    const Colour aura = b.colour("aura", mood.sun);
    const double side = b.box.side();
    // A card of 300 by 420 gives the figure a box of 240 by 276. The zoom works from its centre
    // and may push it past the edges, where the clip cuts it.
    const Box place =
        Box::around(b.box.at(0.5, 0.48), side * 0.8, std::min(b.box.h * 0.8, side * 0.92)).scaled(b.number("zoom", 1));
    const Path figure = emblemPath(b.text("emblem"), place);
    b.canvas.clipped(Path::rectangle(b.box), [&] {
        // With the sun behind the figure and a size of 0, the sky glows around it but shows no
        // disc.
        drawLandscape(b, mood, place.centre(), 0);
        // Comes before the figure here, so vignette and dim darken just the landscape.
        drawVignette(b, 0.6);
        // The aura's colour also serves the figure and the sparks when it is not set; rays, sigil
        // and the larger number of sparks need the setting itself.
        if (b.has("aura")) {
            drawRays(b.canvas, Box::around(place.centre(), side * 2, side * 2), aura.faded(0.75), 24);
            // Fainter on small cards: a side of 120 gives 0.4, and from 240 on it stays at 0.8.
            drawSigil(b.canvas, Box::around(place.centre(), side * 0.98, side * 0.98),
                      aura.lighter(0.4).faded(std::min(0.8, side / 300)));
        }
        drawFigure(b.canvas, figure, tint, b.colour("accent", tint.mixed(mood.rock, 0.5)), aura, b.random);
        drawSparks(b.canvas, b.box, aura, b.has("aura") ? 34 : 14, side * 0.045, b.random);
    });
}

const Styles SCENERY{
    {"backdrop", backdrop, "tint emblem dim"},
    {"scene", scene, "mood landmark emblem dim"},
    {"map", map, "mood water dim"},
    {"floor", floor, "tint size emblem dim"},
    {"art", art, "mood emblem tint accent aura zoom dim"},
};

}  // namespace
}  // namespace builder
