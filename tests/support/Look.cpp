/*
 * Searches the scene tree for what a test describes. A Look holds just a description and a finder,
 * so each call of findAll walks the tree anew and the answer follows the screen; nth, near and
 * inside wrap the finder of an existing Look in another one. Plain matches come in drawing order,
 * the scene before the overlay, which lets callers take the last as the topmost. The lower half
 * works out where pictures and lettering truly lie inside their nodes' boxes.
 */
#include "tests/support/Look.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "engine/data/Files.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "widget/RowList.h"

namespace testkit {
namespace {

using namespace engine;
using Nodes = std::vector<Node*>;

// Children with a negative z-order are drawn before their parent and the rest after it, which this
// walk repeats; it relies on the children being sorted by z-order. A hidden node takes its whole
// subtree out of the search.
void collect(Node* node, const Look::Test& test, Nodes& found) {
    if (!node || !node->isVisible()) return;
    const auto& children = node->getChildren();
    auto child = children.begin();
    for (; child != children.end() && (*child)->getZOrder() < 0; ++child) collect(*child, test, found);
    if (test(*node)) found.push_back(node);
    for (; child != children.end(); ++child) collect(*child, test, found);
}

Nodes shownNodes(const Look::Test& test) {
    Nodes found;
    collect(runningScene(), test, found);
    collect(Director::shared().getOverlay(), test, found);
    return found;
}

// A transform whose determinant a * d - b * c is 0 squashes the node to a line or a point, so
// nothing of it shows. Only the centre is tested against the screen and the clipping.
bool canBeSeen(const Node& node) {
    const Transform toWorld = node.nodeToWorldTransform();
    const Point center = centerOf(node);
    return node.displayedColor().a > 0 && toWorld.a * toWorld.d != toWorld.b * toWorld.c &&
           Rect({}, visibleSize()).contains(center) && !node.isClippedAt(center);
}

// Height is negated to put the top first, and rounded so that a row's parts do not swap over a
// fraction of a pixel: centres at 300.2 and 299.8 both count as 300 and are ordered from left to
// right.
bool readsBefore(const Node* one, const Node* other) {
    const auto place = [](const Node* node) { return std::pair(-std::round(centerOf(*node).y), centerOf(*node).x); };
    return place(one) < place(other);
}

std::string inQuotes(std::string_view text) {
    return '"' + std::string(text) + '"';
}

}  // namespace

Look Look::where(std::string description, Test test) {
    return {std::move(description),
            [test] { return shownNodes([&](const Node& node) { return test(node) && canBeSeen(node); }); }};
}

Look Look::nth(int index) const {
    const auto find = [all = *this, index] {
        Nodes nodes = all.findAll();
        std::stable_sort(nodes.begin(), nodes.end(), readsBefore);
        // A negative index wraps round in unsigned arithmetic: with five nodes -1 gives 4, while
        // -6 gives a huge number that fails the next check and finds nothing.
        const std::size_t at = index < 0 ? nodes.size() + index : index;
        return at < nodes.size() ? Nodes{nodes[at]} : Nodes{};
    };
    return {description_ + " number " + std::to_string(index), find};
}

Look Look::near(const Look& other) const {
    const auto find = [all = *this, other] {
        const Nodes nodes = all.findAll();
        const Nodes marks = other.findAll();
        if (nodes.empty() || marks.empty()) return Nodes{};
        // Measured between centres, from the topmost mark if there are several.
        const auto distance = [&](Node* node) { return (centerOf(*node) - centerOf(*marks.back())).length(); };
        const auto closer = [&](Node* one, Node* next) { return distance(one) < distance(next); };
        return Nodes{*std::min_element(nodes.begin(), nodes.end(), closer)};
    };
    return {description_ + " near " + other.description_, find};
}

Look Look::inside(const Look& container) const {
    const auto find = [all = *this, container] {
        const Nodes containers = container.findAll();
        Nodes nodes = all.findAll();
        std::erase_if(nodes, [&](Node* node) {
            // Starts at the parent, so a container does not count as lying inside itself.
            while ((node = node->getParent())) {
                if (std::count(containers.begin(), containers.end(), node)) return false;
            }
            return true;
        });
        return nodes;
    };
    return {description_ + " inside " + container.description_, find};
}

Look text(std::string_view shown) {
    return Look::where("text " + inQuotes(shown), [shown = std::string(shown)](const Node& node) {
        return !shown.empty() && node.shownText() == shown;
    });
}

Look partOfARow() {
    return Look::where("a part of a list's row", [](const Node& node) {
        if (node.shownText().empty() && node.shownImage().empty()) return false;
        for (const Node* above = node.getParent(); above; above = above->getParent()) {
            if (dynamic_cast<const tarnox::RowList*>(above)) return true;
        }
        return false;
    });
}

Look textContaining(std::string_view part) {
    return Look::where("text containing " + inQuotes(part), [part = std::string(part)](const Node& node) {
        return node.shownText().find(part) != std::string::npos;
    });
}

Look image(std::string_view name) {
    return Look::where("image " + inQuotes(name),
                       [name = std::string(name)](const Node& node) { return node.shownImage() == name; });
}

Look tagged(int tag) {
    return Look::where("tag " + std::to_string(tag), [tag](const Node& node) { return node.getTag() == tag; });
}

Look nodeOfType(const std::type_info& type, const Look::Test& test) {
    // The demangled name is allocated with malloc, hence std::free.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return {std::string("a ") + name.get(), [test] { return shownNodes(test); }};
}

Point centerOf(const Node& node) {
    return node.convertToWorldSpace(node.center());
}

// Scans the image for pixels that are not fully clear and scales their bounds to the node's box. A
// 100 pixel high image in a box from y 100 to 150 has a scale of 0.5; if rows 10 to 89 are drawn,
// the result starts at 150 - 90 * 0.5 = 105 and is 40 high. Without a readable image the whole box
// is returned.
Rect drawnBox(const Node& node) {
    const Rect box = node.worldBoundingBox();
    const std::optional<std::string> path = Files::find(node.shownImage());
    const std::optional<Bitmap> art = path ? Bitmap::load(*path) : std::nullopt;
    if (!art || art->width <= 0 || art->height <= 0) return box;
    const auto rowLength = static_cast<std::size_t>(art->width);
    int left = art->width, right = -1, top = art->height, bottom = -1;
    for (int y = 0; y < art->height; ++y) {
        for (int x = 0; x < art->width; ++x) {
            if (art->pixels[static_cast<std::size_t>(y) * rowLength + static_cast<std::size_t>(x)].a == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {box.origin, Size()};
    const float scaleX = box.size.width / static_cast<float>(art->width);
    const float scaleY = box.size.height / static_cast<float>(art->height);
    // The image's rows run downwards from its top.
    return {box.minX() + static_cast<float>(left) * scaleX, box.maxY() - static_cast<float>(bottom + 1) * scaleY,
            static_cast<float>(right - left + 1) * scaleX, static_cast<float>(bottom - top + 1) * scaleY};
}

// Measures a copy of the label's layout with its box removed, then places the text by its
// alignment. A text 80 wide, centred in a box of 200, has 120 to spare and starts at 60. A text
// wider than its box wraps, and is then taken to fill the box's height.
Rect inkOf(const Node& node) {
    const auto* label = dynamic_cast<const Label*>(&node);
    if (!label) return node.worldBoundingBox();
    TextLayout layout = label->getLayout();
    const Size box = label->getContentSize();
    // A box wider than the text leaves the text where its alignment puts it; a narrower one wraps it to the box.
    layout.box = {};
    const Size natural = layout.measure();
    const float width = std::min(natural.width, box.width);
    const float spare = box.width - width;
    const float left = layout.align == Align::Left ? 0 : layout.align == Align::Center ? spare / 2 : spare;
    const float height = natural.width > box.width ? box.height : std::min(natural.height, box.height);
    const float top = layout.verticalAlign == VAlign::Top      ? 0
                      : layout.verticalAlign == VAlign::Center ? (box.height - height) / 2
                                                               : box.height - height;
    // The top offset runs downwards from the box's upper edge, while node coordinates run upwards.
    const Point lowerLeft = node.convertToWorldSpace({left, box.height - top - height});
    const Point upperRight = node.convertToWorldSpace({left + width, box.height - top});
    return {lowerLeft, Size(upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y)};
}

bool showsBelow(const Node& node, float y) {
    const Rect box = dynamic_cast<const Label*>(&node) ? inkOf(node) : drawnBox(node);
    // Half a pixel above the foot, so a node that ends exactly at y does not count. A foot below
    // the screen is raised to its lower edge: a node from -20 to 50 is tested at 0.5.
    const Point foot(box.center().x, std::max(box.minY(), 0.0f) + 0.5f);
    return foot.y < y && !node.isClippedAt(foot);
}

bool liesWithin(const Rect& inner, const Rect& outer) {
    // Half a pixel is rounding, not an overflow.
    constexpr float SLACK = 0.5f;
    return inner.minX() >= outer.minX() - SLACK && inner.maxX() <= outer.maxX() + SLACK &&
           inner.minY() >= outer.minY() - SLACK && inner.maxY() <= outer.maxY() + SLACK;
}

std::string describeScreen() {
    std::string texts;
    // A set, so an image used many times is named once.
    std::set<std::string> images;
    for (const Node* node : shownNodes(canBeSeen)) {
        if (!node->shownText().empty()) texts += ' ' + inQuotes(node->shownText());
        if (!node->shownImage().empty()) images.insert(node->shownImage());
    }
    std::string description = "texts:" + texts + "\nimages:";
    for (const std::string& name : images) description += ' ' + name;
    return description;
}

}  // namespace testkit
