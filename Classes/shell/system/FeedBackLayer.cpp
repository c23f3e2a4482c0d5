#include "shell/system/FeedBackLayer.h"

#include "widget/CusorTextFiledTTF.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr TextStyle TEXT = verdana(24);
constexpr Size DESCRIPTION_BOX{640, 80};
/// Enough to keep the field above the keyboard.
constexpr float KEYBOARD_LIFT = 100;
constexpr float MARGIN = 10;

}  // namespace

Scene* FeedBackLayer::scene(std::string_view title, std::string_view description, Kind kind) {
    // The form rises while the keyboard is up; the backdrop that stays behind fills the space it leaves below.
    Scene* scene = Scene::create();
    addSprite(*scene, "Res/common/common_sub_page_bg.png", {.at = screenCenter()});
    scene->addChild(create(title, description, kind));
    return scene;
}

FeedBackLayer* FeedBackLayer::create(std::string_view title, std::string_view description, Kind kind) {
    return make<FeedBackLayer>(title, description, kind);
}

bool FeedBackLayer::init(std::string_view title, std::string_view description, Kind kind) {
    kind_ = kind;
    // The field opens from a touch that nothing else claimed, wherever the form has been lifted to.
    setTouchMode(TouchMode::AllTouches);
    listenForTouches(0, false);

    addSubPageFrame(*this, "Res/title/title_callback.png");
    CUTools::backButton(this, {this, &FeedBackLayer::onBack}, BACK_PRIORITY);
    place(*this, CUButton::create({this, &FeedBackLayer::subbmit}, "Res/btn/common_btn_icon_send.png"),
          {.at = onScreen(0.99, 0.98)});
    addForm(title, description);
    return true;
}

void FeedBackLayer::addForm(std::string_view title, std::string_view description) {
    Sprite* panel = addSprite(*this, "Res/mail/common_panel_bg_b.png", {.at = onScreen(0.48, 0.53)});
    const Point p = panel->getPosition();
    const Size size = panel->getContentSize();

    Label* heading =
        addLabel(*this, title, TEXT,
                 {.at = Point(p.x - size.width / 2 + 40, p.y + size.height / 2 - 10), .anchor = anchors::TOP_LEFT});
    addLabel(*this, description, TEXT.boxed(DESCRIPTION_BOX, Align::Left),
             {.at = heading->getPosition() - Point(0, 1.8 * heading->height()), .anchor = anchors::TOP_LEFT});

    inputBox_ = addSprite(*this, "Res/common/common_input_b.png",
                          {.at = Point(p.x, p.y - size.height / 2 + 40), .anchor = anchors::BOTTOM});
    field_ =
        CusorTextFiledTTF::textFieldWithPlaceHolder("", inputBox_->getContentSize(), Align::Left, "Verdana", 24, false);
    const Point boxTopLeft(inputBox_->getPositionX() - inputBox_->width() / 2,
                           inputBox_->getPositionY() + inputBox_->height());
    place(*this, field_, {.at = boxTopLeft + Point(MARGIN, -MARGIN), .anchor = anchors::TOP_LEFT})->setDelegate(this);
    // The form alone opens and closes the keyboard. The field would judge a touch after the form has moved, and
    // close the keyboard under a finger that is on the box.
    field_->setTouchEnabled(false);
}

// ---- Handlers ----

bool FeedBackLayer::touchBegan(const Touch& touch) {
    // The box is tested where it is now: lifted above the keyboard, it no longer lies where it was drawn first.
    const Point inForm = convertToNodeSpace(touch.getLocation());
    inputBox_->boundingBox().contains(inForm) ? field_->attachWithIME() : field_->detachWithIME();
    return true;
}

void FeedBackLayer::onTextFieldAttachWithIME(TextField*) {
    setPosition(0, KEYBOARD_LIFT);
}

void FeedBackLayer::onTextFieldDetachWithIME(TextField*) {
    setPosition(0, 0);
}

void FeedBackLayer::subbmit() {
    const std::string text = field_->getString();
    if (text.empty()) {
        CUWarning::create(tr("System_input_mail_content_tips"));
        return;
    }
    NetConnect::requestLoading(this, &FeedBackLayer::onCompletedCallback,
                               apiRequest("help", "send_help_email", {{"email_type", kind_}, {"email_content", text}}));
}

void FeedBackLayer::onBack() {
    Director::shared().popScene();
}

// ---- Replies ----

void FeedBackLayer::onCompletedCallback(Dictionary) {
    CUPopupLayer::create(tr("System_success_send"));
    field_->setString("");
}

}  // namespace tarnox
