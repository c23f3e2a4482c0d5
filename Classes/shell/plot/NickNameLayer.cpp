/*
 * Puts together the name form over the picture of the chosen camp and sends the result to the
 * server. The input button opens the keyboard for the field that lies on it, while the random
 * button overwrites the field with a drawn name. Both ways end in the same field, and submit reads
 * the name from there. The scene changes only in success, when the reply has come.
 */
#include "shell/plot/NickNameLayer.h"

#include <cstdlib>

#include "adventure/map/MapScene.h"
#include "widget/CusorTextFiledTTF.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int TOUCH_PRIORITY = -1;
constexpr int IN_TUTORIAL = 1;
constexpr float TITLE_SCALE = 0.75f;
constexpr float FIELD_SIZE = 24;

std::vector<std::string> textsOf(const PropertyList& list) {
    std::vector<std::string> texts;
    for (const PropertyList& item : list.items()) texts.push_back(item.asString());
    return texts;
}

// `texts` must not be empty, since the remainder by a size of 0 is undefined; getName checks both
// lists first. lrand48 is never negative, so the cast keeps its value: a draw of 12 from 5 texts
// picks index 2.
const std::string& anyOf(const std::vector<std::string>& texts) {
    return texts[static_cast<std::size_t>(lrand48()) % texts.size()];
}

ControlButton* makeButton(std::string_view image, Callback<Node*, int> tapped) {
    return ControlButton::create(image, std::move(tapped), Zoom::Off);
}

}  // namespace

Scene* NickNameLayer::scene(int camp) {
    return Scene::create(create(camp));
}

NickNameLayer* NickNameLayer::create(int camp) {
    return make<NickNameLayer>(camp);
}

bool NickNameLayer::init(int camp) {
    names_ = PropertyList::load("Configure/nickName.plist");
    firstNames_ = textsOf(names_["firstName"]);
    lastNames_ = textsOf(names_["lastName"]);
    // Must be set before setup, which builds the backdrop's file name from it: camp 2 shows
    // plot_1002.png.
    camp_ = camp;
    setContentSize(visibleSize());
    setup();
    listenForTouches(TOUCH_PRIORITY, false);
    return true;
}

void NickNameLayer::setup() {
    addSprite(*this, format("Res/user/plot_100%d.png", camp_), {.at = screenCenter()});
    inputFrame_ = addSprite(*this, "Res/common/common_menu_input.png", {.at = onScreen(0.5, 0.4)});
    const Point frameAt = inputFrame_->getPosition();
    const Size frameSize = inputFrame_->getContentSize();

    title_ = addSprite(*this, "Res/common/common_input_nickname.png", {.scale = TITLE_SCALE});
    title_->setPosition(frameAt.x, frameAt.y + frameSize.height / 2 - 0.65 * title_->height());

    inputButton_ = place(*this, makeButton("Res/common/common_input_d.png", {this, &NickNameLayer::popKeyBord}),
                         {.at = Point(visibleSize().width / 2, frameAt.y)});

    // The field takes the button's size and position, so the text appears inside the box that the
    // player taps.
    field_ = CusorTextFiledTTF::textFieldWithPlaceHolder("", inputButton_->getContentSize(), Align::Center, "Verdana",
                                                         FIELD_SIZE, false);
    place(*this, field_, {.at = inputButton_->getPosition()})->setDelegate(this);

    okButton_ = place(*this, makeButton("Res/user/user_nickname_ok_btn.png", {this, &NickNameLayer::submit}));
    okButton_->setPosition(visibleSize().width / 2, frameAt.y - frameSize.height / 2 + 2 * okButton_->height());

    randomButton_ =
        place(*this, makeButton("Res/user/user_nickname_random_btn.png", {this, &NickNameLayer::randHandler}));
    // The centre lies 0.4 of the button's own width beyond the input's right edge, so the two
    // overlap by a tenth of that width.
    randomButton_->setPosition(visibleSize().width / 2 + inputButton_->width() / 2 + 0.4 * randomButton_->width(),
                               inputButton_->getPositionY());
}

// ---- Handlers ----

bool NickNameLayer::touchBegan(const Touch&) {
    return true;
}

void NickNameLayer::onTextFieldDetachWithIME(TextField*) {
    setPosition(0, 0);
}

void NickNameLayer::popKeyBord() {
    field_->attachWithIME();
}

void NickNameLayer::randHandler() {
    const std::string name = getName();
    // With no name to draw, the text already in the field stays.
    if (!name.empty()) field_->setString(name);
}

std::string NickNameLayer::getName() const {
    if (firstNames_.empty() || lastNames_.empty()) return {};
    return anyOf(firstNames_) + anyOf(lastNames_);
}

void NickNameLayer::submit() {
    // Camp and name travel in one request, together with the tutorial step that success then
    // records locally.
    NetConnect::requestLoading(this, &NickNameLayer::success,
                               apiRequest("user", "choose_camp",
                                          {{"user_status_values", {{"user_process", IN_TUTORIAL}}},
                                           {"user_camp", camp_},
                                           {"uid", playerState().getUid()},
                                           {"user_nickname", field_->getString()}}));
}

// ---- Replies ----

void NickNameLayer::success(Dictionary data) {
    // Set before the map scene is built, so that whatever reads the step during the building finds
    // the new one.
    playerState().setUserProcess(IN_TUTORIAL);
    Director::shared().replaceScene(MapScene::scene(data));
}

}  // namespace tarnox
