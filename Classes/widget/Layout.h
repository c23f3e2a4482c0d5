#pragma once

#include <optional>

#include "Helper/Prelude.h"
#include "engine/render/TextLayout.h"

/// The vocabulary in which screens are laid out. Each call makes one node, places it, adds it and returns it:
///
///     auto* panel = addSprite(*this, "Res/panel.png", {.at = onScreen(0.5, 0.6)});
///     auto* caption = addLabel(*panel, tr("Cost"), verdana(24), {.at = panel->at(0.1, 0.9), .anchor = anchors::LEFT});
///     addLabelAfter(*caption, "12", verdana(24, palette::LIGHT_BLUE));
///     addImageButton(*panel, "Res/ok.png", {this, &Screen::confirm}, -17, {.at = panel->at(0.5, 0.1), .z = 2});
namespace tarnox {

namespace palette {
using namespace engine::colors;
inline constexpr Color LIGHT_BLUE{181, 232, 252};
inline constexpr Color GREY{160, 160, 160};
inline constexpr Color GOLD{255, 206, 62};
inline constexpr Color ORANGE{255, 127, 0};
inline constexpr Color PURPLE{128, 0, 128};
}  // namespace palette

/// Where a node goes and how it is shown. Whatever is left out stays as the node has it. Name the members in this
/// order.
struct Placement {
    std::optional<Point> at{};
    std::optional<Point> anchor{};
    std::optional<double> scale{};
    std::optional<int> z{};
    std::optional<int> tag{};
    std::optional<bool> visible{};
};

/// How a label looks: `verdana(20, palette::GREY).wrapped(300, Align::Left)`.
struct TextStyle {
    std::string_view font;
    float size = 0;
    Color color{};
    Size box{};
    Align align = Align::Center;
    VAlign verticalAlign = VAlign::Top;

    /// Breaks the text into lines of this width, as many as it needs.
    constexpr TextStyle wrapped(double width, Align lines = Align::Center) const { return boxed({width, 0}, lines); }

    /// Wraps the text inside a box of a fixed size.
    constexpr TextStyle boxed(Size area, Align lines = Align::Center, VAlign block = VAlign::Top) const {
        return {font, size, color, area, lines, block};
    }
};

constexpr TextStyle verdana(float size, Color color = palette::WHITE) {
    return {"Verdana", size, color};
}
constexpr TextStyle helvetica(float size, Color color = palette::WHITE) {
    return {"Helvetica", size, color};
}
constexpr TextStyle helveticaBold(float size, Color color = palette::WHITE) {
    return {"Helvetica-Bold", size, color};
}

// ---- Points. For fractions of a parent's size there is `parent->at(x, y)` ----

/// The point at these fractions of the visible size.
Point onScreen(double x, double y);
Point screenCenter();

/// The middle of one edge of `node` as it is scaled, `gap` points further out, in the coordinates of its parent.
Point rightOf(const Node& node, double gap = 0);
Point leftOf(const Node& node, double gap = 0);
Point above(const Node& node, double gap = 0);
Point below(const Node& node, double gap = 0);

/// The overlap of two rectangles; its width or height is zero or negative when there is none.
inline Rect RectIntersection(const Rect& first, const Rect& second) {
    return intersection(first, second);
}

// ---- Nodes ----

namespace detail {
void place(Node& parent, Node* node, const Placement& placement);
}

/// Places any node, adds it to `parent` and returns it. Null is passed over.
template <class T>
T* place(Node& parent, T* node, const Placement& placement = {}) {
    detail::place(parent, node, placement);
    return node;
}

/// An empty node of this size that is placed by its centre, such as the content of a popup.
Node* makeBox(Size size);
Label* makeLabel(std::string_view text, const TextStyle& style);

/// A button that has the size of its image and does not swell under the finger. It swallows at `priority`.
ControlButton* makeImageButton(std::string_view image, Callback<Node*, int> tapped, int priority);

Sprite* addSprite(Node& parent, std::string_view image, const Placement& placement = {});
Label* addLabel(Node& parent, std::string_view text, const TextStyle& style, const Placement& placement = {});

/// The letters of `style` on a black copy of themselves, offset a little down and left, which keeps them readable on
/// any ground. The copy is placed at `placement` and returned; the letters are its child.
Label* addShadowedLabel(Node& parent, std::string_view text, TextStyle style, const Placement& placement = {});

/// Adds a label that continues the line of `previous`, which must have its parent already.
Label* addLabelAfter(Node& previous, std::string_view text, const TextStyle& style, double gap = 0);

/// An image stretched to `size` with its corners kept.
NineSliceSprite* addNineSlice(Node& parent, std::string_view image, Size size, const Placement& placement = {});

/// `tapped` may take the button, or nothing. A control's usual priority is 1.
ControlButton* addImageButton(Node& parent, std::string_view image, Callback<Node*, int> tapped, int priority,
                              const Placement& placement = {});

/// The effects are made for half the canvas, so the scale is 2 unless the placement gives another.
ParticleSystem* addParticles(Node& parent, std::string_view file, const Placement& placement = {});

// ---- The frame of a full-screen page. Its pieces are added at z 0, so add them first ----

/// The background with its drifting particles.
void addSubPageBackground(Node& page);

/// The turning windmill in the upper-left corner, the title bar and the page's title. Returns the title.
Sprite* addSubPageTitle(Node& page, std::string_view titleImage);

/// Both of the above.
Sprite* addSubPageFrame(Node& page, std::string_view titleImage);

}  // namespace tarnox
