/*
 * Walks the running scene once from its root, composing transforms on the way down, and sorts the
 * visible nodes into touch targets, pictures and screen names. Touch listeners are held back with
 * their priorities until the walk is over, because a modal layer met late can still rule out
 * listeners noted before it.
 */
#include "tools/monkey/Survey.h"

#include <cxxabi.h>

#include <climits>
#include <cstdlib>
#include <ranges>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"
#include "tests/support/Look.h"
#include "widget/CUPopupLayer.h"

namespace monkey {
namespace {

using namespace engine;

constexpr std::string_view CLIENT = "tarnox::";

const std::string& classOf(const Node& node) {
    // Demangling allocates, so each class is demangled once. The returned reference outlives later
    // calls, since an unordered_map keeps its elements in place when it grows.
    static std::unordered_map<std::type_index, std::string> names;
    std::string& name = names[typeid(node)];
    if (name.empty()) {
        char* readable = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr);
        name = readable;
        std::free(readable);
    }
    return name;
}

/// The topmost picture of a control is its face.
std::string faceOf(const Node& node) {
    // Children are searched from the last to the first, and the first .png wins; the node's own
    // picture counts only when no visible child yields one.
    for (const auto& child : std::ranges::reverse_view(node.getChildren())) {
        if (std::string face = child->isVisible() ? faceOf(*child) : ""; face.ends_with(".png")) return face;
    }
    return node.shownImage();
}

class Surveyor {
public:
    void visit(const Node& node, const Transform& parentToWorld, int depth) {
        if (!node.isVisible()) return;
        const Transform toWorld = parentToWorld * node.nodeToParentTransform();
        const std::string& name = classOf(node);
        if (name.starts_with(CLIENT) && (depth == 1 || name.ends_with("Layer") || name.ends_with("Scene"))) {
            survey_.screens.push_back(name.substr(CLIENT.size()));
        }
        if (dynamic_cast<const tarnox::CUPopupLayer*>(&node))
            modalPriority_ = std::min(modalPriority_, node.getTouchPriority());

        const Point center = toWorld.apply(node.center());
        // A node centred off the screen is left out, but its children are still visited, as they
        // may lie on it.
        if (Rect({}, visibleSize()).contains(center)) note(node, name, center);
        for (const auto& child : node.getChildren()) visit(*child, toWorld, depth + 1);
    }

    Survey finish() {
        for (const auto& [target, priority] : listeners_) {
            // With popups at -200 and -300 the bound is -300, so a listener at -200 is dropped.
            // Without a popup it stays INT_MAX and keeps them all.
            if (priority <= modalPriority_) survey_.controls.push_back(target);
        }
        return std::move(survey_);
    }

private:
    void note(const Node& node, const std::string& name, Point center) {
        if (node.isTouchEnabled() || dynamic_cast<const MenuItem*>(&node)) {
            if (!node.isClippedAt(center))
                listeners_.push_back({{name + " " + faceOf(node), center}, node.getTouchPriority()});
        } else if (node.getChildren().empty() && node.width() > 0) {
            survey_.pictures.push_back({node.shownImage(), center});
        }
    }

    Survey survey_;
    std::vector<std::pair<Survey::Target, int>> listeners_;
    int modalPriority_ = INT_MAX;
};

}  // namespace

Survey Survey::take() {
    Surveyor surveyor;
    surveyor.visit(*runningScene(), {}, 0);
    return surveyor.finish();
}

}  // namespace monkey
