/*
 * Draws the part of a texture that a percentage uncovers. A bar is a single quad cut from the
 * image, while a sweep is a fan of triangles around a hub. Both are worked out in fractions of the
 * size, with y turned over for the texture, whose rows count from the top.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

/// Where a ray from `from`, `angle` radians clockwise from straight up, leaves the unit square.
Point edgeOfSquare(Point from, float angle) {
    const Point way(std::sin(angle), std::cos(angle));
    const auto reach = [](float start, float step) {
        // A ray almost parallel to an axis gets a huge distance there, so the other axis decides.
        return std::abs(step) < 1e-6f ? 1e6f : ((step > 0 ? 1.0f : 0.0f) - start) / step;
    };
    return from + way * std::min(reach(from.x, way.x), reach(from.y, way.y));
}

}  // namespace

ProgressTimer* ProgressTimer::create(std::string_view image, Type type) {
    return make<ProgressTimer>(image, type);
}

ProgressTimer::ProgressTimer(std::string_view image, Type type) : texture_(TextureCache::get(image)), type_(type) {
    setAnchorPoint(anchors::CENTER);
    Node::setContentSize(texture_->getSize());
}

void ProgressTimer::setPercentage(float percentage) {
    // Asking for more than 0 sends NaN to 0 along with the negatives.
    percentage_ = percentage > 0 ? std::min(percentage, 100.0f) : 0;
}

std::string ProgressTimer::shownImage() const {
    return texture_->getName();
}

void ProgressTimer::draw(Renderer& renderer, const Transform& toWorld) {
    type_ == Type::Bar ? drawBar(renderer, toWorld) : drawSweep(renderer, toWorld);
}

void ProgressTimer::drawBar(Renderer& renderer, const Transform& toWorld) const {
    const float missing = 1 - percentage_ / 100;
    // At 25 percent, a rate of 1 shows a quarter of the axis and a rate of 0 all of it.
    const Size share(std::clamp(1 - changeRate_.x * missing, 0.0f, 1.0f),
                     std::clamp(1 - changeRate_.y * missing, 0.0f, 1.0f));
    // Keeps the bar inside the image: a midpoint of 0 with a share of 0.25 gives -0.125, raised to
    // 0, so the bar grows rightwards.
    const float left = std::clamp(midpoint_.x - share.width / 2, 0.0f, 1 - share.width);
    const float bottom = std::clamp(midpoint_.y - share.height / 2, 0.0f, 1 - share.height);
    const Rect shown(at(left, bottom), Size(width() * share.width, height() * share.height));
    renderer.drawQuad({texture_}, toWorld, shown, displayedColor(), Rect({left, 1 - bottom - share.height}, share));
}

void ProgressTimer::drawSweep(Renderer& renderer, const Transform& toWorld) const {
    constexpr float TURN = 2 * std::numbers::pi_v<float>;
    const float sweep = TURN * percentage_ / 100;

    // An anticlockwise sweep is the mirror image of a clockwise one.
    const auto mirrored = [&](Point point) { return reverse_ ? Point(1 - point.x, point.y) : point; };
    const Point hub = mirrored(midpoint_);
    std::vector<Point> rim{edgeOfSquare(hub, 0)};
    // The corners must come in clockwise order to keep the rim in order. From the centre, 30
    // percent sweeps 108 degrees: the corner at 45 is taken, the one at 135 is not, and the rim
    // has three points.
    for (const Point corner : {anchors::TOP_RIGHT, anchors::BOTTOM_RIGHT, anchors::BOTTOM_LEFT, anchors::TOP_LEFT}) {
        const float angle = std::atan2(corner.x - hub.x, corner.y - hub.y);
        if ((angle < 0 ? angle + TURN : angle) < sweep) rim.push_back(corner);
    }
    rim.push_back(edgeOfSquare(hub, sweep));

    std::vector<Vertex> fan;
    for (std::size_t index = 1; index < rim.size(); ++index) {
        for (const Point corner : {hub, rim[index - 1], rim[index]}) {
            // Mirroring a second time brings the point back to its true side of the image.
            const Point share = mirrored(corner);
            fan.push_back({at(share.x, share.y), displayedColor(), {share.x, 1 - share.y}});
        }
    }
    renderer.drawTriangles({texture_}, toWorld, fan);
}

}  // namespace engine
