/*
 * Turns short layout calls into nodes that sit placed on their parents. The add helpers first make
 * a node with its own look, then pass it to `place`, whose work is done in `detail::place`: it
 * applies the fields that the placement has set and adds the node last. The point helpers compute
 * positions once, from the visible size or from a node's present box, so nothing moves along when
 * those change later. The sub-page helpers at the end stack the fixed pieces of a page from these
 * same calls.
 */
#include "widget/Layout.h"

#include "engine/action/Actions.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace tarnox {
namespace {

constexpr float PARTICLE_SCALE = 2;
constexpr float WINDMILL_TURN_SECONDS = 4;

// Uses the box in the parent's coordinates, so scale and position count. A box at (10, 20) of 100
// by 40 gives (110, 40) for the middle of its right edge, and `rightOf` with a gap of 5 makes that
// (115, 40).
Point onBoundingBox(const Node& node, Point fraction) {
    const Rect box = node.boundingBox();
    return box.origin + box.size.at(fraction.x, fraction.y);
}

}  // namespace

Point onScreen(double x, double y) {
    return visibleSize().at(x, y);
}

Point screenCenter() {
    return visibleSize().center();
}

Point rightOf(const Node& node, double gap) {
    return onBoundingBox(node, anchors::RIGHT) + Point(gap, 0);
}

Point leftOf(const Node& node, double gap) {
    return onBoundingBox(node, anchors::LEFT) - Point(gap, 0);
}

Point above(const Node& node, double gap) {
    return onBoundingBox(node, anchors::TOP) + Point(0, gap);
}

Point below(const Node& node, double gap) {
    return onBoundingBox(node, anchors::BOTTOM) - Point(0, gap);
}

// An empty field causes no setter call, so whatever the maker of the node set before stays in
// force. A null node is neither changed nor added, and the template `place` hands the null back to
// its caller.
void detail::place(Node& parent, Node* node, const Placement& placement) {
    if (!node) return;
    if (placement.at) node->setPosition(*placement.at);
    if (placement.anchor) node->setAnchorPoint(*placement.anchor);
    if (placement.scale) node->setScale(static_cast<float>(*placement.scale));
    if (placement.visible) node->setVisible(*placement.visible);
    parent.addChild(node, placement.z, placement.tag);
}

Node* makeBox(Size size) {
    Node* box = Node::create();
    box->setContentSize(size);
    box->setAnchorPoint(anchors::CENTER);
    return box;
}

Label* makeLabel(std::string_view text, const TextStyle& style) {
    Label* label = Label::create(text, style.font, style.size, style.box, style.align, style.verticalAlign);
    label->setColor(style.color);
    return label;
}

ControlButton* makeImageButton(std::string_view image, Callback<Node*, int> tapped, int priority) {
    ControlButton* button = ControlButton::create(image, std::move(tapped), Zoom::Off);
    button->setTouchPriority(priority);
    return button;
}

Sprite* addSprite(Node& parent, std::string_view image, const Placement& placement) {
    return place(parent, Sprite::create(image), placement);
}

Label* addLabel(Node& parent, std::string_view text, const TextStyle& style, const Placement& placement) {
    return place(parent, makeLabel(text, style), placement);
}

// `style` is taken by value because it is used twice: the letters must be made before its colour
// is overwritten with black.
Label* addShadowedLabel(Node& parent, std::string_view text, TextStyle style, const Placement& placement) {
    Label* letters = makeLabel(text, style);
    style.color = palette::BLACK;
    Label* shadow = addLabel(parent, text, style, placement);
    // With no position given, the letters keep the one a new label has, and the anchor shifts them
    // by 3% of their own size, 3 points for a text 100 wide. As a child of the shadow they follow
    // it when it is moved or removed.
    place(*shadow, letters, {.anchor = Point(0.03, 0.03)});
    return shadow;
}

// Anchored at its left edge, the new text grows away from `previous`. The position is taken now,
// so set the text and scale of `previous` first; changing them afterwards leaves a gap or an
// overlap.
Label* addLabelAfter(Node& previous, std::string_view text, const TextStyle& style, double gap) {
    return addLabel(*previous.getParent(), text, style,
                    {.at = rightOf(previous, gap), .anchor = anchors::LEFT, .z = previous.getZOrder()});
}

NineSliceSprite* addNineSlice(Node& parent, std::string_view image, Size size, const Placement& placement) {
    NineSliceSprite* sprite = NineSliceSprite::create(image);
    sprite->setContentSize(size);
    return place(parent, sprite, placement);
}

ControlButton* addImageButton(Node& parent, std::string_view image, Callback<Node*, int> tapped, int priority,
                              const Placement& placement) {
    return place(parent, makeImageButton(image, std::move(tapped), priority), placement);
}

ParticleSystem* addParticles(Node& parent, std::string_view file, const Placement& placement) {
    ParticleSystem* particles = ParticleSystem::create(file);
    // Set before `place`, so that a scale in the placement replaces it rather than multiplying it.
    particles->setScale(PARTICLE_SCALE);
    return place(parent, particles, placement);
}

void addSubPageBackground(Node& page) {
    addSprite(page, "Res/common/common_sub_page_bg.png", {.at = screenCenter()});
    addParticles(page, "effect/particle/effect_bg.plist", {.at = screenCenter()});
}

Sprite* addSubPageTitle(Node& page, std::string_view titleImage) {
    // A little less than a full turn every 4 seconds, about 90 degrees a second.
    addSprite(page, "Res/common/common_title_windmill.png", {.at = onScreen(0, 1)})
        ->runAction(act::repeatForever(act::rotateBy(WINDMILL_TURN_SECONDS, 359)));
    addSprite(page, "Res/title/common_title_bg.png", {.at = onScreen(0, 1), .anchor = anchors::TOP_LEFT});
    // The negative anchor starts the title half its own width in from the left edge: an image 200
    // wide spans 100 to 300. Its top lies at 89% of the visible height.
    return addSprite(page, titleImage, {.at = onScreen(0, 0.89), .anchor = Point(-0.5, 1)});
}

Sprite* addSubPageFrame(Node& page, std::string_view titleImage) {
    // The background goes first because pieces of equal z are drawn in the order they were added.
    addSubPageBackground(page);
    return addSubPageTitle(page, titleImage);
}

}  // namespace tarnox
