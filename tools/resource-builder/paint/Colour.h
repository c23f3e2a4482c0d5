#pragma once

#include <string>

namespace builder {

/// A colour with straight alpha; every channel runs from 0 to 1.
struct Colour {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Colour hex(unsigned rgb) {
        return {(rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0};
    }
    /// A palette name or "#rrggbb", either with an optional "/opacity"; "none" is clear.
    static Colour parse(const std::string& text);

    Colour mixed(Colour other, double share) const;
    /// Light is warm and shade is cool, as in a painting.
    Colour lighter(double share) const { return mixed({1, 0.99, 0.93, a}, share); }
    Colour darker(double share) const { return mixed({0.03, 0.02, 0.08, a}, share); }
    Colour faded(double opacity) const { return {r, g, b, a * opacity}; }
    double brightness() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

constexpr Colour CLEAR{0, 0, 0, 0};
constexpr Colour BLACK{0, 0, 0};
constexpr Colour WHITE{1, 1, 1};
constexpr Colour INK = Colour::hex(0x0b0d1a);
constexpr Colour NIGHT = Colour::hex(0x16224a);
constexpr Colour SLATE = Colour::hex(0x27344f);
constexpr Colour STEEL = Colour::hex(0x6f82a3);
constexpr Colour GOLD = Colour::hex(0xf0bd4f);
constexpr Colour IVORY = Colour::hex(0xfff3d6);
constexpr Colour PARCHMENT = Colour::hex(0xe9d5a7);
constexpr Colour BLUE = Colour::hex(0x2f74d0);
constexpr Colour RED = Colour::hex(0xc9363c);

}  // namespace builder
