/*
 * Plays the opening as a chain in which the end of one action starts the next step, from the map
 * through picture A to picture B. Captions wait in a queue that genPlotStr empties one at a time
 * before it moves on to the step it was given. The conversation alone is driven by touches, and
 * dialogueFlag_ says whether a touch may advance it. The end of the chain and the skip button both
 * leave through jumpScene.
 */
#include "shell/plot/PlotScene.h"

#include "shell/guide/SpeechBox.h"
#include "shell/plot/SelectCampLayer.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -1;
constexpr Color CAPTION_COLOR{199, 246, 255};
constexpr float CENTER_SIZE = 50;
constexpr float BOTTOM_SIZE = 30;
constexpr float BOTTOM_Y = 100;
constexpr float LINE_SIZE = 24;
constexpr int SPOKEN_LINE = 1;

// Seconds of each phase.
constexpr float MAP_WAIT = 0.1f;
constexpr float MAP_FADE_IN = 1;
// A caption takes 1 + 0.5 + 1.5 + 0.5 = 3.5 seconds with its pause, so the opening pair lasts 7.
constexpr float CAPTION_FADE_IN = 1;
constexpr float CAPTION_HOLD = 0.5f;
constexpr float CAPTION_FADE_OUT = 1.5f;
constexpr float CAPTION_PAUSE = 0.5f;
// The wait and the fade add up to 1.8 + 1.4 = 3.2 seconds, which is DIVE_SECONDS: the screen is
// fully white just as the dive ends. Change these three together.
constexpr float WHITE_WAIT = 1.8f;
constexpr float WHITE_FADE_IN = 1.4f;
constexpr float DIVE_SECONDS = 3.2f;
constexpr float DIVE_SCALE = 1.7f;
constexpr float PICTURE_WAIT = 1;
constexpr float PICTURE_FADE_IN = 1.5f;
constexpr float PICTURE_FADE_OUT = 1;
constexpr float POP_IN = 0.2f;

}  // namespace

Scene* PlotScene::scene() {
    return Scene::create(create());
}

PlotScene* PlotScene::create() {
    return make<PlotScene>();
}

bool PlotScene::init() {
    addPictures();
    // One label serves all the captions; genPlotStr moves it and changes its font for each.
    caption_ = addLabel(*this, "", helveticaBold(CENTER_SIZE, CAPTION_COLOR), {.at = screenCenter()});
    for (const PropertyList& entry : PropertyList::load("Configure/plotDialogue.plist").items())
        dialogues_.push_back(entry);
    dialogueContainer_ = addChild(Node::create());
    addSkipButton();
    listenForTouches(TOUCH_PRIORITY, false);
    return true;
}

void PlotScene::addPictures() {
    const Size visible = visibleSize();
    map_ = Sprite::create("Res/map/plot_map.png");
    // The camera dives towards the upper-left corner, which the holder keeps in place as it grows.
    mapHolder_ = place(*this, Node::create(), {.at = Point(0, visible.height), .anchor = anchors::TOP_LEFT});
    mapHolder_->setContentSize(map_->getContentSize());
    // This centres the visible part on the screen. With a screen 640 high and a map 1000 high, the
    // holder's bottom is at -360 and the map's centre at 680 within it, which is 320 on the
    // screen.
    place(*mapHolder_, map_, {.at = Point(visible.width / 2, map_->height() - visible.height / 2)});
    map_->setOpacity(0);

    pictureA_ = addSprite(*this, "Res/map/plot_a.png", {.at = screenCenter()});
    pictureA_->setOpacity(0);
    pictureB_ = addSprite(*this, "Res/map/plot_b.png", {.at = screenCenter()});
    pictureB_->setOpacity(0);
    // Added after the map and the pictures so that it covers them when it fades in.
    white_ = addChild(ColorLayer::create(Color4{255, 255, 255, 255}));
    white_->setOpacity(0);
}

void PlotScene::addSkipButton() {
    ControlButton* skip = addImageButton(*this, "Res/common/plot_jump_button.png",
                                         {this, &PlotScene::jumpButtonHandler}, ControlButton::DEFAULT_PRIORITY);
    skip->setPosition(visibleSize().width - 0.6 * skip->width(), visibleSize().height - skip->height());
}

void PlotScene::queue(bool atBottom, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) captions_.push_back({atBottom, tr(key)});
}

void PlotScene::onEnter() {
    // The sequence starts on the first entry only; entering again must not run a second one beside
    // it.
    if (!std::exchange(started_, true)) show();
}

// ---- The sequence ----

void PlotScene::show() {
    queue(false, {"Boot_text1", "Boot_text2"});
    map_->runAction(act::sequence(
        {act::delay(MAP_WAIT), act::fadeIn(MAP_FADE_IN), act::call(this, [this] { genPlotStr(nullptr); })}));
}

// Shows the next caption and calls itself again when that one has faded, handing `followUp` along.
// Once the queue is empty it runs `followUp`, or cameraFocus when that is null, as it is for the
// opening captions.
void PlotScene::genPlotStr(Step followUp) {
    if (captions_.empty()) return followUp ? (this->*followUp)() : cameraFocus();
    // Copied, because pop_front destroys the element while its text is still needed below.
    const Caption caption = captions_.front();
    captions_.pop_front();
    caption_->setPosition(caption.atBottom ? Point(visibleSize().width / 2, BOTTOM_Y) : screenCenter());
    caption_->setFont("Helvetica-Bold", caption.atBottom ? BOTTOM_SIZE : CENTER_SIZE);
    caption_->setString(caption.text);
    caption_->setOpacity(0);
    caption_->runAction(
        act::sequence({act::fadeIn(CAPTION_FADE_IN), act::delay(CAPTION_HOLD), act::fadeOut(CAPTION_FADE_OUT),
                       act::delay(CAPTION_PAUSE), act::call(this, [this, followUp] { genPlotStr(followUp); })}));
}

void PlotScene::cameraFocus() {
    white_->runAction(
        act::sequence({act::delay(WHITE_WAIT), act::fadeIn(WHITE_FADE_IN), act::call(this, &PlotScene::plotPicA)}));
    // The easing keeps the growth slow at first and puts most of it at the end, when the white is
    // closing over the map.
    mapHolder_->runAction(act::easeExponentialIn(act::scaleBy(DIVE_SECONDS, DIVE_SCALE)));
}

void PlotScene::plotPicA() {
    // Reached under full white, so the map goes unseen. Both pictures are still transparent at
    // this point. Neither map_ nor white_ may be used after these two lines.
    map_->removeFromParent();
    white_->removeFromParent();
    captions_.clear();
    queue(false, {"Boot_text3"});
    queue(true, {"Boot_text4", "Boot_text5", "Boot_text6", "Boot_text7", "Boot_text8", "Boot_text9", "Boot_text10"});
    pictureA_->runAction(act::sequence({act::delay(PICTURE_WAIT), act::fadeIn(PICTURE_FADE_IN),
                                        act::call(this, [this] { genPlotStr(&PlotScene::removePlotPicA); })}));
}

void PlotScene::removePlotPicA() {
    pictureA_->runAction(act::sequence({act::fadeOut(PICTURE_FADE_OUT), act::call(this, &PlotScene::plotPicB)}));
}

void PlotScene::plotPicB() {
    pictureB_->runAction(act::sequence(
        {act::delay(PICTURE_WAIT), act::fadeIn(PICTURE_FADE_IN), act::call(this, &PlotScene::plotDialogue)}));
}

// Shows the next entry of the conversation in place of the last one. plotPicB makes the first call
// and touchBegan the later ones.
void PlotScene::plotDialogue() {
    dialogueFlag_ = true;
    if (dialogues_.empty()) {
        // Closes the conversation to touches; otherwise a tap during the fade would come back here
        // and start the fade again.
        dialogueFlag_ = false;
        dialogueContainer_->removeAllChildren();
        return removePlotPicB();
    }
    dialogueContainer_->removeAllChildren();
    const PropertyList entry = dialogues_.front();
    dialogues_.pop_front();
    // Any type other than SPOKEN_LINE is shown as a picture. A spoken line leaves dialogueFlag_
    // set, so it can be tapped away at once, while popPicture clears the flag for a moment.
    entry.getInt("type") == SPOKEN_LINE ? sayLine(entry) : popPicture(entry);
}

void PlotScene::sayLine(const PropertyList& entry) {
    SpeechBox* line = dialogueContainer_->addChild(SpeechBox::create(LINE_SIZE, tr("Boot_continue")));
    // The role goes into the file name: role "12" loads c12-1.png.
    line->setSpeaker(format("Res/card/big/c%s-1.png", entry.getString("role")),
                     entry.getBool("direction_left") ? SpeechBox::Side::Left : SpeechBox::Side::Right);
    line->say(entry.getString("title"), entry.getString("dialogue"));
}

void PlotScene::popPicture(const PropertyList& entry) {
    // The picture takes a moment to come up, and a tap meanwhile would skip it unseen.
    dialogueFlag_ = false;
    Sprite* picture = addSprite(*dialogueContainer_, format("Res/user/plot_%s.png", entry.getString("png")),
                                {.at = screenCenter(), .scale = 0});
    picture->runAction(act::sequence({act::scaleTo(POP_IN, 1), act::call(this, &PlotScene::startDialogueFlag)}));
}

void PlotScene::startDialogueFlag() {
    dialogueFlag_ = true;
}

void PlotScene::removePlotPicB() {
    pictureB_->runAction(act::sequence({act::fadeOut(PICTURE_FADE_OUT), act::call(this, &PlotScene::jumpScene)}));
}

void PlotScene::jumpButtonHandler() {
    jumpScene();
}

void PlotScene::jumpScene() {
    // The skip button can be tapped while the story's own actions are still running towards this
    // call, so only the first arrival replaces the scene.
    if (std::exchange(leaving_, true)) return;
    Director::shared().replaceScene(SelectCampLayer::scene());
}

// ---- Touches ----

bool PlotScene::touchBegan(const Touch&) {
    // Outside the conversation the flag is false, and a touch changes nothing in the captions or
    // fades.
    if (dialogueFlag_) plotDialogue();
    return true;
}

}  // namespace tarnox
