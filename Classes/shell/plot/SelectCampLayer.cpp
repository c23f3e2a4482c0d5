/*
 * Lays out three frames and turns each tap on one into a slide of all three plus a rebuilt
 * description panel. The panel stays in one place behind the frames, which uncover it as they move
 * apart. Each frame carries its own open or closed state, and at most one is open. campMove has to
 * run before campDesc, which reads the new state. The camp's number travels from the frame to the
 * select button's tag and on to the name form.
 */
#include "shell/plot/SelectCampLayer.h"

#include "shell/plot/NickNameLayer.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -4;
// Lower than the layer's own priority, so the select button is served before touchBegan.
constexpr int SELECT_PRIORITY = -9;
constexpr int FRAME_Z = 1;
constexpr int DESCRIPTION_Z = 0;
constexpr float MOVE_SECONDS = 0.5f;

// `text` is a key for tr, and `color` is that of the description's letters.
struct Camp {
    std::string_view frame;
    std::string_view effect;
    std::string_view text;
    Color color;
};

// The order is the numbering: entry 0 is camp 1. Moving an entry would change the number that is
// passed on for that camp.
constexpr std::array<Camp, SelectCampLayer::CAMP_COUNT> CAMPS{{
    {"Res/user/user_camp_range_frame_guardian.png",
     "Res/user/user_camp_range_faith_guardian_with_effect.png",
     "Boot_camp1",
     {219, 157, 9}},
    {"Res/user/user_camp_range_frame_intelligence.png",
     "Res/user/user_camp_range_faith_intelligence_with_effect.png",
     "Boot_camp2",
     {55, 135, 189}},
    {"Res/user/user_camp_range_frame_freedom.png",
     "Res/user/user_camp_range_faith_freedom_with_effect.png",
     "Boot_camp3",
     {62, 205, 47}},
}};

// `camp` runs from 1 to CAMP_COUNT; there is no check, and 0 would wrap round to a huge index.
const Camp& campOf(int camp) {
    return CAMPS[static_cast<std::size_t>(camp - 1)];
}

}  // namespace

Scene* SelectCampLayer::scene() {
    return Scene::create(create());
}

SelectCampLayer* SelectCampLayer::create() {
    return make<SelectCampLayer>();
}

bool SelectCampLayer::init() {
    addFrames();
    const Node& first = *frame(1);
    // The panel's left edge meets the right edge of the left slot, where the open frame comes to
    // stand.
    Sprite* description = addSprite(*this, "Res/user/user_camp_range_description_bg.png",
                                    {.at = Point(first.getPositionX() + first.width() / 2, frame(2)->getPositionY()),
                                     .anchor = anchors::LEFT,
                                     .z = DESCRIPTION_Z,
                                     .tag = DESCRIPTION_TAG});
    Sprite* title = addSprite(*this, "Res/user/user_camp_text_select_range.png", {.z = FRAME_Z});
    title->setPosition(visibleSize().width / 2, title->height() / 2);

    // Taken while the frames are at rest. campMove reckons from this and not from live positions,
    // which may be in the middle of a slide.
    leftSlot_ = first.getPosition();
    descriptionSize_ = description->getContentSize();
    frameSize_ = first.getContentSize();
    listenForTouches(TOUCH_PRIORITY, true);
    return true;
}

void SelectCampLayer::addFrames() {
    for (int camp = 1; camp <= CAMP_COUNT; ++camp) {
        Sprite* frame = addSprite(*this, campOf(camp).frame, {.z = FRAME_Z, .tag = FRAME_TAG + camp});
        // All three have the first one's width, so they stand edge to edge around the middle one.
        frame->setPosition(screenCenter() + Point((camp - 2) * frame->width(), 0));
        // Stored as an int because isOpen reads it back as one.
        frame->setUserData(int{CLOSED});
        addSprite(*frame, campOf(camp).effect, {.at = frame->at(0.5, 0.238)});
    }
}

// ---- Handlers ----

bool SelectCampLayer::touchBegan(const Touch& touch) {
    const Point point = convertToNodeSpace(touch.getLocation());
    for (int camp = 1; camp <= CAMP_COUNT; ++camp) {
        // Closed frames share their edges, so the loop stops at the first hit to let one tap move
        // one camp.
        if (!frame(camp)->boundingBox().contains(point)) continue;
        campMove(camp);
        campDesc(camp);
        break;
    }
    return true;
}

// Opens a closed camp or closes an open one, and marks the others closed either way. With frames
// 300 wide, a description of 500 and the left slot at 100, opening camp 2 sends the frames to
// -200, 100 and 900: the third one's left edge, 750, is where the description ends.
void SelectCampLayer::campMove(int camp) {
    const bool opens = !isOpen(camp);
    const float fw = frameSize_.width;
    const float dw = descriptionSize_.width;
    for (int other = 1; other <= CAMP_COUNT; ++other) {
        Node* flap = frame(other);
        // A slide still under way would pull the frame towards its old target.
        flap->stopAllActions();
        // An open camp stands in the left slot: those before it slide out to the left, those after make room for the
        // description. Closing puts all three back side by side.
        const float x =
            opens ? leftSlot_.x + (other - camp) * fw + (other > camp ? dw : 0) : leftSlot_.x + (other - 1) * fw;
        flap->runAction(act::moveTo(MOVE_SECONDS, Point(x, leftSlot_.y)));
        // The state changes at once and not when the slide ends, so a second tap during the slide
        // turns it back.
        flap->setUserData(int{other == camp && opens ? OPEN : CLOSED});
    }
}

void SelectCampLayer::campDesc(int camp) {
    Node* panel = getChildByTag(DESCRIPTION_TAG);
    panel->removeAllChildren();
    const Size area(0.82 * descriptionSize_.width, 0.7 * descriptionSize_.height);
    addLabel(*panel, tr(campOf(camp).text), verdana(20, campOf(camp).color).boxed(area, Align::Left),
             {.at = panel->at(0.5, 0.55)});
    addSprite(*panel, format("Res/user/user_camp_range_icon_big_type%d.png", camp), {.at = panel->at(0.64, 0.35)});
    // The tag tells campSelect which camp was chosen.
    ControlButton* select =
        addImageButton(*panel, "Res/user/user_camp_btn_range_select.png", {this, &SelectCampLayer::campSelect},
                       SELECT_PRIORITY, {.at = panel->at(0.804, 0.125), .tag = camp});
    // Under the closed frames the button would still be served first, and would choose a camp the player has put back.
    select->setEnabled(isOpen(camp));
}

void SelectCampLayer::campSelect(Node* sender) {
    Director::shared().replaceScene(NickNameLayer::scene(sender->getTag()));
}

}  // namespace tarnox
