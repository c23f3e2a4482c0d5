/*
 * Leads the player through scripted guides. A guide is a list of steps and a step a list of
 * actions, which next() takes one at a time; an action may speak a line first, and then
 * mutualHandler() runs the method its name maps to. That method moves on by itself or waits for a
 * touch, a reply, a "NEXT_GUIDE" notification or a new screen. Two static slots keep the main and
 * the feature guide alive while they are moved from screen to screen, until end() or
 * destroyInstance() empties them.
 */
#include "shell/guide/GuideLayer.h"

#include <cmath>
#include <numbers>

#include "adventure/map/MapScene.h"
#include "battle/ABattleScene.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ProgressTimer.h"
#include "shell/guide/Dialogue.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int MAIN_GUIDE = 0;
/// Up to this saved step the tutorial's battles are fought by hand.
constexpr int LAST_MANUAL_STEP = 9;

constexpr Color4 VEIL{0, 0, 0, 120};
constexpr Size HIT_BOX{100, 100};
constexpr int FINGER_Z = 5;
constexpr int TIPS_Z = 10;
constexpr int TIP_LABEL_TAG = 1;
constexpr int PROGRESS_TAG = 11;

constexpr int FINGER_FRAMES = 6;
constexpr float FINGER_FRAME_SECONDS = 0.1f;
constexpr float SLIDE_SECONDS = 0.5f;
constexpr int CIRCLE_POINTS = 100;

constexpr float INSTRUCT_ACCELERATION = 0.8f;
constexpr float FULL = 100;
constexpr float INSTRUCT_PAUSE = 1.0f;

enum Hole { CIRCLE = 1, RECTANGLE = 2 };
/// How a coordinate of the script is measured on the visible size V.
enum Measure { FROM_EDGES = 0, FROM_MIDDLE = 1, FRACTION = 2 };

/// The guides are kept between screens, and live until the tutorial ends or the player logs out. They are never
/// destroyed at exit, when the stage that they would leave is already gone.
struct Guides {
    Ref<GuideLayer> main;
    Ref<GuideLayer> feature;
};
Guides& guides() {
    static auto* instance = new Guides;
    return *instance;
}

float measure(float value, int how, float visible) {
    // On a visible width of 960, a value of -100 becomes 860 from the edges and 380 from the
    // middle, and 0.25 as a fraction becomes 240.
    switch (how) {
        case FROM_MIDDLE: return value + visible / 2;
        case FRACTION: return value * visible;
        case FROM_EDGES: return value < 0 ? value + visible : value;
        default: return value;
    }
}

Point measured(const PropertyList& point, const PropertyList& how) {
    const Size visible = visibleSize();
    // A missing measure reads as -1, which matches no case, so the coordinate is used just as the
    // script gives it.
    return {measure(point.getFloat("x"), how.getInt("x", -1), visible.width),
            measure(point.getFloat("y"), how.getInt("y", -1), visible.height)};
}

}  // namespace

// ---- The two guides ----

bool GuideLayer::isGuide() {
    // True also while a guide is between two screens and attached to neither.
    return guides().main || guides().feature;
}

GuideLayer* GuideLayer::getInstance() {
    Ref<GuideLayer>& main = guides().main;
    // A main guide that is still on a screen is not handed out, so null does not mean that there
    // is none.
    if (main) return isAttached(main) ? nullptr : main.get();
    if (playerState().getGuide() != MAIN_GUIDE) return nullptr;

    const int steps = PropertyList::load(SCRIPT)[MAIN_GUIDE].size();
    const int step = std::max(playerState().getGuideStep(), 0);
    // The settings are switched off before the check for remaining steps, so they change even when
    // no guide is made. A saved step of 9 still turns AUTO_BATTLE off, and 10 leaves it alone.
    Settings::setBool("TRUSTEESHIP_BATTLE", false);
    if (step <= LAST_MANUAL_STEP) Settings::setBool("AUTO_BATTLE", false);
    // The saved step may lie just past the end: with 12 steps the last valid one is 11, and 12
    // makes no guide.
    if (step >= steps) return nullptr;
    main = create(MAIN_GUIDE, step);
    return main.get();
}

GuideLayer* GuideLayer::getInstance(int guide) {
    Ref<GuideLayer>& feature = guides().feature;
    if (isAttached(feature)) return nullptr;
    const int guideCount = PropertyList::load(SCRIPT).size();
    // The number matters only when there is no feature guide yet; one that is waiting off screen
    // is returned whatever number is asked for. A guide below the player's saved number counts as
    // done and is not made.
    if (!feature && playerState().getGuide() <= guide && guide < guideCount) feature = create(guide, 0);
    return feature.get();
}

void GuideLayer::Execute(Node* node) {
    if (GuideLayer* main = getInstance()) return attach(main, node);
    // The main guide goes first. This is reached when it does not exist or is busy on another
    // screen.
    if (guides().feature && !isAttached(guides().feature)) attach(guides().feature.get(), node);
}

void GuideLayer::Execute(Node* node, int guide) {
    // A main guide blocks feature guides even while it is off screen.
    if (guides().main) return;
    if (GuideLayer* feature = getInstance(guide)) attach(feature, node);
}

void GuideLayer::Guide(Node* node) {
    // Unlike Execute(), this creates nothing. It puts at most one waiting guide back on a screen,
    // and the feature guide is tried before the main one.
    for (const Ref<GuideLayer>& guide : {guides().feature, guides().main}) {
        if (guide && !isAttached(guide)) return attach(guide.get(), node);
    }
}

void GuideLayer::destroyInstance() {
    // A guide on a screen would otherwise go on taking its touches.
    for (Ref<GuideLayer>* guide : {&guides().main, &guides().feature}) {
        if (*guide) (*guide)->removeFromParent();
        *guide = nullptr;
    }
}

bool GuideLayer::isAttached(const Ref<GuideLayer>& guide) {
    if (!guide || !guide->getParent()) return false;
    // Its holder may have been taken away and yet live to the end of the frame, and the next screen may want the guide
    // before then. A holder that is still being built, or a covered screen, keeps it.
    if (!guide->leftStage_) return true;
    // A covered screen still ends in a Scene at its root, while a holder that was cut loose ends
    // in some other node.
    const Node* root = guide->getParent();
    while (root->getParent()) root = root->getParent();
    return dynamic_cast<const Scene*>(root) != nullptr;
}

void GuideLayer::attach(GuideLayer* guide, Node* node) {
    // Without a node the guide stays where it is.
    if (!node) return;
    guide->removeFromParent();
    // This has to follow the removal, which can set the flag through onExit(). A node that is
    // still being built has not entered the stage, so onEnter() would clear the flag too late for
    // isAttached().
    guide->leftStage_ = false;
    node->addChild(guide, Z, TAG);
}

// ---- Building ----

GuideLayer* GuideLayer::create(int guide, int step) {
    return make<GuideLayer>(guide, step);
}

bool GuideLayer::init(int guide, int step) {
    const PropertyList script = PropertyList::load(SCRIPT);
    guideCount_ = script.size();
    if (guide < 0 || guide >= guideCount_) return false;
    steps_ = script[guide];
    stepCount_ = steps_.size();
    if (step < 0 || step >= stepCount_) return false;
    guide_ = guide;
    step_ = step;
    actions_ = steps_[step];
    actionCount_ = actions_.size();
    action_ = actions_[0];

    // The keys are the action names of the script. A name that is not listed here makes
    // mutualHandler() skip the action.
    operations_ = {
        {"click", &GuideLayer::click},  {"drag", &GuideLayer::drag},     {"instruct", &GuideLayer::instruct},
        {"empty", &GuideLayer::empty},  {"battle", &GuideLayer::battle}, {"nickName", &GuideLayer::nickName},
        {"main", &GuideLayer::openHub}, {"save", &GuideLayer::save},     {"showHelpCard", &GuideLayer::showHelpCard}};
    Notifications::observe("NEXT_GUIDE", {this, &GuideLayer::nextNotif});
    listenForTouches(TOUCH_PRIORITY, true);
    addViews();
    return true;
}

GuideLayer::~GuideLayer() = default;

void GuideLayer::addViews() {
    dark_ = place(*this, ColorLayer::create(VEIL, visibleSize()), {.visible = false});
    clipping();

    // The box is fully transparent and only marks where touches count. It must respect its anchor,
    // so that its position is the centre of the target.
    hitBox_ = place(*this, ColorLayer::create(Color4{0, 0, 0, 0}, HIT_BOX), {.anchor = anchors::CENTER});
    hitBox_->ignoreAnchorPointForPosition(false);

    finger_ =
        addSprite(*this, "Res/guide/common_finger_1000.png", {.at = screenCenter(), .z = FINGER_Z, .visible = false});

    tips_ = addSprite(*this, "Res/guide/guide_tips.png", {.at = screenCenter(), .z = TIPS_Z, .visible = false});
    tipLabel_ = addLabel(*tips_, "", verdana(20, palette::BLACK).wrapped(0.82 * tips_->width()),
                         {.at = tips_->at(0.165, 0.5), .anchor = anchors::LEFT, .z = 1, .tag = TIP_LABEL_TAG});
}

void GuideLayer::clipping() {
    hole_ = DrawNode::create();
    clip_ = place(*this, ClippingNode::create(hole_), {.visible = false});
    // Inverted, the node draws its veil everywhere except inside the polygon of hole_.
    clip_->setInverted(true);
    clip_->addChild(ColorLayer::create(VEIL, visibleSize()));
}

void GuideLayer::onEnter() {
    leftStage_ = false;
    // Each time the guide enters the stage it takes the next action, so an action that detaches
    // the guide is followed up on the next screen that holds it.
    next();
}

void GuideLayer::onExit() {
    leftStage_ = true;
}

// ---- Advancing ----

void GuideLayer::next() {
    if (ended_) return;
    // A tap that changed the screen may never have ended here, so its mode must not outlive its action. A line that is
    // still up would run the action that follows when it is dismissed, a second time.
    clickMode_ = dragMode_ = false;
    if (const Ref<Dialogue> line = dialogue_.lock()) line->removeFromParent();
    // Both indexes are raised before use. When a step runs out, the index returns to -1 so that
    // the next round starts at action 0, and a step without actions is passed over in the same
    // way.
    while (++actionIndex_ >= actionCount_) {
        if (++step_ >= stepCount_) return end();
        actions_ = steps_[step_];
        actionCount_ = actions_.size();
        actionIndex_ = -1;
    }
    action_ = actions_[actionIndex_];

    // Everything the last action may have shown is hidden here, and each action turns on only what
    // it needs.
    finger_->setVisible(false);
    clip_->setVisible(false);
    tips_->setVisible(false);
    dark_->setVisible(action_.getBool("mask"));

    // With titles the line comes first, and the action itself waits for dialogueDidEnd().
    if (action_["titles"].empty()) return mutualHandler();
    Dialogue* dialogue = Dialogue::create(std::vector{action_});
    dialogue->setDelegate(this);
    dialogue_ = addChild(dialogue);
}

void GuideLayer::dialogueDidEnd() {
    mutualHandler();
}

void GuideLayer::mutualHandler() {
    const auto found = operations_.find(action_.getString("action"));
    if (found == operations_.end()) return next();
    (this->*found->second)();
}

void GuideLayer::end() {
    // Raised before anything is taken down, so a later next() does nothing.
    ended_ = true;
    Notifications::remove(this, "NEXT_GUIDE");
    // Finishing guide 0 stores 1. From then on getInstance() makes no main guide, and feature
    // guides from 1 upwards pass its number check.
    playerState().setGuide(++guide_);
    detach();
    destroyInstance();
}

void GuideLayer::detach() {
    removeFromParent();
}

void GuideLayer::nextNotif(const Payload&) {
    // The observer stays registered while the guide is kept off screen, and a notification that
    // arrives then must not use up an action.
    if (!getParent()) return;
    dragMode_ = false;
    next();
}

// ---- Actions ----

void GuideLayer::click() {
    guideTips();
    // The finger is one sprite shared by all actions, so an earlier animation or slide has to be
    // stopped first.
    finger_->stopAllActions();
    finger_->setPosition(getPoint(0));
    finger_->setImage(fingerImage("1000.png"));
    finger_->runAction(
        act::repeatForever(act::animate(CUTools::Animation(fingerImage(""), FINGER_FRAMES, FINGER_FRAME_SECONDS))));
    finger_->setVisible(true);
    drawPolygon();
    putFingerAndBox();
    clickMode_ = true;
}

// Letting go does not finish a drag: touchEnded() only starts the slide again, and the guide moves
// on when "NEXT_GUIDE" arrives.
void GuideLayer::drag() {
    guideTips();
    slideAction();
    clickMode_ = false;
    dragMode_ = true;
    putFingerAndBox();
}

void GuideLayer::instruct() {
    guideTips();
    auto* progress =
        ProgressTimer::create(format("Res/guide/%s", action_.getString("instruct_image")), ProgressTimer::Type::Radial);
    progress->setPosition(getPoint(0));
    // No field holds the picture; update() and touchEnded() find it by this tag.
    addChild(progress, 0, PROGRESS_TAG);
    schedule(&GuideLayer::update);
    putFingerAndBox();
    // Touches do not move the guide on until the picture is full and the pause after it has
    // passed.
    instructDone_ = false;
}

void GuideLayer::empty() {
    // When the guide is not detached here, it stays and waits for "NEXT_GUIDE".
    if (isRemoved()) detach();
}

void GuideLayer::battle() {
    MapScene* map = MapScene::getInstance();
    if (!map) return next();
    // The guide leaves the map before the battle starts, since an attached guide is refused to the
    // screen that asks for it next.
    detach();
    map->enterStageOneBattle();
}

void GuideLayer::nickName() {
    detach();
}

void GuideLayer::openHub() {
    NetConnect::requestLoading(this, &GuideLayer::mainCallback, apiRequest("user", "main"));
}

void GuideLayer::save() {
    // Stores the step after the current one: during step 3 it saves 4, where a main guide made
    // later begins. The remaining actions of this step still run.
    playerState().setGuideStep(step_ + 1);
    next();
}

void GuideLayer::showHelpCard() {
    auto* battle = dynamic_cast<ABattleScene*>(getTarget());
    // When the target is not a battle the action is skipped. Otherwise the guide stays on this
    // action until something else moves it on.
    if (!battle) return next();
    battle->showHelpCard();
}

// ---- Looks ----

void GuideLayer::guideTips() {
    const PropertyList tip = action_["guide_tips"];
    // Without a tip in the script the board stays hidden, as next() left it.
    if (!tip.isDictionary()) return;
    const std::string image = tip.getString("tip_image");
    tips_->setImage(image.empty() ? "Res/guide/guide_tips.png" : format("Res/guide/%s.png", image));
    tipLabel_->setPosition(tips_->at(0.165, 0.5));
    tipLabel_->setString(tip.getString("tip_content"));
    tips_->setPosition(measured(tip["tip_position"], tip["tip_cen"]));
    tips_->setVisible(true);
}

void GuideLayer::slideAction() {
    const Point start = getPoint(0);
    finger_->stopAllActions();
    finger_->setPosition(start);
    finger_->setImage(fingerImage("1000.png"));
    finger_->setVisible(true);
    finger_->runAction(act::repeatForever(
        act::sequence({act::moveBy(SLIDE_SECONDS, getPoint(1)), act::moveTo(SLIDE_SECONDS, start)})));
}

void GuideLayer::drawPolygon() {
    switch (action_.getInt("action_mask")) {
        case CIRCLE: return circle();
        case RECTANGLE: return rectangular();
        // Without a known shape clip_ stays hidden, and no veil with a hole is drawn.
        default: return;
    }
}

void GuideLayer::circle() {
    clip_->setVisible(true);
    // The width of the second rectangle is used as the radius, not the diameter. The first
    // rectangle belongs to the hit box.
    const float radius = getSize(1).width;
    std::vector<Point> corners;
    for (int j = 0; j < CIRCLE_POINTS; ++j) {
        // Spreads the points evenly over a full turn: point 25 of 100 is a quarter turn, at (0,
        // radius).
        const double angle = 2 * std::numbers::pi * j / CIRCLE_POINTS;
        corners.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    hole_->clear();
    hole_->drawPolygon(corners, Color4{255, 255, 255, 255});
    hole_->setPosition(getPoint(0));
}

void GuideLayer::rectangular() {
    clip_->setVisible(true);
    const Size size = getSize(1);
    const float w = size.width / 2;
    const float h = size.height / 2;
    hole_->clear();
    // The corners lie around the origin because the hole is then placed by its centre: 200 by 80
    // runs from -100 to 100 and from -40 to 40.
    hole_->drawPolygon({{-w, h}, {w, h}, {w, -h}, {-w, -h}}, Color4{255, 255, 255, 255});
    hole_->setPosition(getPoint(0));
}

void GuideLayer::putFingerAndBox() {
    hitBox_->setContentSize(getSize(0));
    hitBox_->setPosition(getPoint(0));
}

std::string GuideLayer::fingerImage(std::string_view frame) const {
    return format("Res/guide/%s_", action_.getString("point_image")) + std::string(frame);
}

Point GuideLayer::getPoint(int index) const {
    const PropertyList point = action_["position"][index];
    // Only the first point is a place on the screen that "cen" measures; the others are taken as
    // plain numbers.
    if (index != 0) return {point.getFloat("x"), point.getFloat("y")};
    return measured(point, action_["cen"]);
}

Size GuideLayer::getSize(int index) const {
    const PropertyList size = action_["rect"][index];
    return {size.getFloat("w"), size.getFloat("h")};
}

// ---- The filling picture ----

void GuideLayer::update(float) {
    auto* progress = getChildByTag<ProgressTimer>(PROGRESS_TAG);
    if (!progress) return unschedule(&GuideLayer::update);
    // The increment itself grows at each call, so the picture fills faster and faster: from 0,
    // three calls add 0.8, 1.6 and 2.4, together 4.8 percent.
    instructIncrement_ += INSTRUCT_ACCELERATION;
    progress->setPercentage(progress->getPercentage() + instructIncrement_);
    if (progress->getPercentage() < FULL) return;
    unschedule(&GuideLayer::update);
    scheduleOnce(&GuideLayer::instructFinished, INSTRUCT_PAUSE);
}

void GuideLayer::instructFinished(float) {
    instructDone_ = true;
}

// ---- Replies ----

void GuideLayer::mainCallback(Dictionary data) {
    // Detached first, because getInstance() would refuse an attached guide to a hub that asks for
    // it while being built.
    detach();
    // The hub is reached through the router, which knows every screen.
    const Routes::SceneMaker makeHub = Routes::makerOf(TARGET_MAIN);
    // Without a maker or a scene from it, the current screen stays.
    if (Scene* hub = makeHub ? makeHub(data) : nullptr) Director::shared().replaceScene(hub);
}

// ---- Touches ----

bool GuideLayer::touchBegan(const Touch& touch) {
    // The layer swallows touches again at each new one, since the last may have switched that off.
    // Outside the box nothing beneath the guide reacts.
    setSwallowsTouches(true);
    touchBeganInside_ = false;
    if ((clickMode_ || dragMode_) && hitBox_->boundingBox().contains(convertToNodeSpace(touch.getLocation()))) {
        // The control under the box must get the touch too.
        setSwallowsTouches(false);
        touchBeganInside_ = true;
    }
    return true;
}

void GuideLayer::touchMoved(const Touch& touch) {
    if (!dragMode_ || !touchBeganInside_) return;
    finger_->stopAllActions();
    const Point moved = convertToNodeSpace(touch.getLocation()) - convertToNodeSpace(touch.getPreviousLocation());
    // The box travels with the touch, so that a release at the end of a drag still counts as
    // inside.
    hitBox_->setPosition(hitBox_->getPosition() + moved);
    finger_->setPosition(hitBox_->getPosition());
}

void GuideLayer::touchEnded(const Touch& touch) {
    const bool inside = hitBox_->boundingBox().contains(convertToNodeSpace(touch.getLocation()));
    if (!inside) {
        if (dragMode_) {
            // Released outside, the finger and the box go back to the start and the action remains
            // open.
            finger_->setPosition(getPoint(0));
            hitBox_->setPosition(getPoint(0));
        }
        return;
    }
    if (clickMode_ && touchBeganInside_) {
        // Cleared before moving on, because next() may begin another click and set it again.
        clickMode_ = false;
        if (isRemoved()) return detach();
        next();
    }
    // Only the end of the touch has to be in the box here, as touchBeganInside_ is set just for
    // clicks and drags.
    if (instructDone_) {
        instructDone_ = false;
        removeChildByTag(PROGRESS_TAG);
        next();
    }
    // Whatever came next may have ended the guide, taken it off its screen, or have no place of its own.
    if (ended_ || !getParent() || !action_.has("position")) return;
    finger_->setPosition(getPoint(0));
    hitBox_->setPosition(getPoint(0));
    // touchMoved() stopped the sliding finger, so it is started again for another try.
    if (dragMode_ && touchBeganInside_) slideAction();
}

}  // namespace tarnox
