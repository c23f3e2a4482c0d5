/*
 * Lays out the mail composer page, steers touches to its two text fields and sends the finished
 * mail. Choosing a friend first requests the friend list and then opens a picker on top of the
 * page. setSendName stores the friend in the receiver label, name as text and uid as user data,
 * and sendMail reads both back from there. The text fields report to this page when they gain or
 * lose the keyboard, and the page moves up or down in answer.
 */
#include "social/mail/WriteMailLayer.h"

#include "social/mail/MailReceivePicker.h"
#include "widget/CusorTextFiledTTF.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -1;
constexpr int SCREEN_PRIORITY = 0;
constexpr int PICKER_Z = 10;
constexpr float FONT_SIZE = 24;
constexpr float KEYBOARD_LIFT = 100;
constexpr float TEXT_MARGIN = 10;
constexpr float TEXT_FOOT = 40;

/// The composer alone decides who has the keyboard: it sees the touch where the player aimed, before a field that
/// lets go of the keyboard lowers the page.
CusorTextFiledTTF* makeField(Size size) {
    auto* field = CusorTextFiledTTF::textFieldWithPlaceHolder("", size, Align::Left, "Verdana", FONT_SIZE, false);
    field->setTouchEnabled(false);
    return field;
}

}  // namespace

Scene* WriteMailLayer::scene() {
    return Scene::create(create());
}

WriteMailLayer* WriteMailLayer::create() {
    return make<WriteMailLayer>();
}

bool WriteMailLayer::init() {
    addSubPageFrame(*this, "Res/title/title_sendmail.png");
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    place(*this, CUButton::create({this, &WriteMailLayer::sendMail}, "Res/btn/common_btn_icon_send.png"),
          {.at = onScreen(0.99, 0.98)});
    const Sprite* panel = addSprite(*this, "Res/mail/common_panel_bg_b.png", {.at = onScreen(0.48, 0.53)});
    // Has to run before addTitle, which takes its positions from sendToLabel_ and receiverBox_.
    addReceiver(*panel);
    addTitle();
    addText(*panel);
    return true;
}

void WriteMailLayer::addReceiver(const Sprite& panel) {
    const Rect area = panel.boundingBox();
    sendToLabel_ = makeLabel(tr("System_send_to"), verdana(FONT_SIZE));
    place(*this, sendToLabel_,
          {.at = Point(area.minX() + 0.05 * area.size.width, area.maxY() - 1.7 * sendToLabel_->height()),
           .anchor = anchors::LEFT});
    // The label is anchored at its left edge, so 1.4 widths leave a gap of 0.4 widths: a label 100
    // wide at x = 50 ends at 150 and the box starts at 190.
    const Point boxAt(sendToLabel_->getPositionX() + 1.4 * sendToLabel_->width(), sendToLabel_->getPositionY());
    receiverBox_ = addSprite(*this, "Res/common/common_input_c.png", {.at = boxAt, .anchor = anchors::LEFT});
    // Starts empty, which sendMail reads as nobody chosen yet.
    receiver_ = addLabel(*this, "", verdana(FONT_SIZE), {.at = boxAt + Point(TEXT_MARGIN, 0), .anchor = anchors::LEFT});

    ControlButton* choose =
        makeImageButton("Res/common/common_search_btn_bg.png", {this, &WriteMailLayer::chooseFriend}, 1);
    choose->setTitle(tr("System_mail_choice"), "Verdana", FONT_SIZE);
    place(*this, choose, {.at = Point(boxAt.x + 1.02 * receiverBox_->width() + choose->width() / 2, boxAt.y)});
}

void WriteMailLayer::addTitle() {
    Label* caption = makeLabel(tr("System_mail_title"), verdana(FONT_SIZE));
    place(*this, caption,
          {.at = Point(sendToLabel_->getPositionX() - sendToLabel_->height() / 2,
                       sendToLabel_->getPositionY() - 1.5 * sendToLabel_->height()),
           .anchor = anchors::LEFT});
    // Takes its column from the receiver box and its row from the caption, so the two boxes share
    // a left edge however long the translated captions are.
    const Point at(receiverBox_->getPositionX(), caption->getPositionY());
    titleInput_ = addSprite(*this, "Res/common/common_input_a.png", {.at = at, .anchor = anchors::LEFT});
    titleField_ = place(*this, makeField(titleInput_->getContentSize()),
                        {.at = at + Point(TEXT_MARGIN, 0), .anchor = anchors::LEFT});
    titleField_->setDelegate(this);
}

void WriteMailLayer::addText(const Sprite& panel) {
    const Rect area = panel.boundingBox();
    textInput_ = addSprite(*this, "Res/common/common_input_b.png",
                           {.at = Point(panel.getPositionX(), area.minY() + TEXT_FOOT), .anchor = anchors::BOTTOM});
    const Rect input = textInput_->boundingBox();
    // A box of 400 by 200 gives a field of 380 by 190: 10 points free on the left and right, 5
    // above and below.
    const Size box(input.size.width - 2 * TEXT_MARGIN, input.size.height - TEXT_MARGIN);
    textField_ =
        place(*this, makeField(box),
              {.at = Point(input.minX() + TEXT_MARGIN, input.maxY() - TEXT_MARGIN / 2), .anchor = anchors::TOP_LEFT});
    textField_->setDelegate(this);
    Label* caption = makeLabel(tr("System_mail_content"), verdana(FONT_SIZE));
    place(*this, caption, {.at = Point(input.minX(), input.maxY() + caption->height()), .anchor = anchors::LEFT});
}

void WriteMailLayer::onEnter() {
    listenForTouches(SCREEN_PRIORITY, false);
}

void WriteMailLayer::onExit() {
    setTouchEnabled(false);
}

bool WriteMailLayer::touchBegan(const Touch& touch) {
    // The input boxes are measured in the page's own coordinates, and the page may be lifted at
    // this moment. With the page at y = 100, a touch at y = 400 is compared as y = 300; without
    // the conversion, taps would miss while the keyboard is up.
    const Point at = convertToNodeSpace(touch.getLocation());
    if (titleInput_->boundingBox().contains(at)) {
        titleField_->attachWithIME();
    } else if (textInput_->boundingBox().contains(at)) {
        textField_->attachWithIME();
    } else {
        // Both fields are told to let go, because the page keeps no record of which one has the
        // keyboard.
        titleField_->detachWithIME();
        textField_->detachWithIME();
    }
    return false;
}

void WriteMailLayer::onTextFieldAttachWithIME(TextField*) {
    // An absolute position, not an offset, so going straight from one field to the other cannot
    // add up two lifts.
    setPosition(0, KEYBOARD_LIFT);
}

void WriteMailLayer::onTextFieldDetachWithIME(TextField*) {
    setPosition(0, 0);
}

void WriteMailLayer::setSendName(int uid, std::string_view name) {
    receiver_->setUserData(uid);
    receiver_->setString(name);
}

void WriteMailLayer::chooseFriend() {
    NetConnect::requestLoading(this, &WriteMailLayer::getFriendListCompletedCallback,
                               apiRequest("mail", "choose_friend"));
}

void WriteMailLayer::sendMail() {
    const std::string name = receiver_->getString();
    const std::string title = titleField_->getString();
    const std::string text = textField_->getString();
    // One empty part is enough to drop the tap without a request or a message. Nothing is trimmed,
    // so a title of blanks counts as filled.
    if (name.empty() || title.empty() || text.empty()) return;
    NetConnect::requestLoading(
        this, &WriteMailLayer::sendCompletedCallback,
        apiRequest("mail", "send_friend_mail",
                   {{"title", title}, {"content", text}, {"friend_uid", receiver_->getUserData<int>()}}));
}

void WriteMailLayer::getFriendListCompletedCallback(const Dictionary& data) {
    if (data.getArrayCount("friend_list") < 1) {
        CUWarning::create(tr("System_no_friend"));
        return;
    }
    // As a child of the page, the picker shares its position, lift included.
    addChild(MailReceivePicker::create(data), PICKER_Z);
}

void WriteMailLayer::sendCompletedCallback() {
    CUPopupLayer::create(tr("System_send_success"));
    // The receiver stays, so a further mail goes to the same friend unless another is chosen.
    titleField_->setString("");
    textField_->setString("");
}

}  // namespace tarnox
