/*
 * Shows modal pop-ups over the running scene and reports a yes or no to the caller. Most factories
 * fill a form, which is opened as a layer and then built in a fixed order: window, title, content,
 * controls; the adaptive variant stacks its own window instead. Later steps measure the window, so
 * it has to come first. A tap on a button or, for some types, anywhere on the layer leads to one
 * closing step that starts the shrink animation, clears two settings and calls the answer. The
 * closing flag is shared by all these paths and keeps the answer from being given twice.
 */
#include "widget/CUPopupLayer.h"

#include <algorithm>
#include <cmath>

#include "Helper/CUTools.h"
#include "engine/action/Actions.h"
#include "engine/data/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr int POPUP_Z = 16;
// Negative, so the dimming sheet lies behind the window and the rest of the pop-up's children.
constexpr int DIM_Z = -20;
constexpr int CONTENT_TAG = 100;
constexpr int CHECK_BOX_TAG = 200;
constexpr float SMALL_WINDOW_CONTENT_HEIGHT = 220;
constexpr float WIDEST_MESSAGE = 580;

constexpr std::string_view ICON_SURE = "Res/pop/pop_icon_sure.png";
constexpr std::string_view ICON_IMPORTANT = "Res/pop/pop_icon_important.png";
constexpr std::string_view ICON_TREASURE = "Res/pop/pop_icon_treasure.png";
constexpr std::string_view ICON_CRYSTAL = "Res/pop/pop_icon_crystal.png";
constexpr std::string_view I_SEE = "Res/pop/pop_btn_isee.png";
constexpr std::string_view GO = "Res/pop/pop_btn_go.png";

struct WindowPieces {
    std::string_view bottom, middle, top;
};
constexpr WindowPieces NARROW_WINDOW{"Res/pop/popup_window_bottom.png", "Res/pop/popup_window_middle.png",
                                     "Res/pop/popup_window_top.png"};
constexpr WindowPieces WIDE_WINDOW{"Res/pop/popup_window_2_bottom.png", "Res/pop/popup_window_2_middle.png",
                                   "Res/pop/popup_window_2_top.png"};

Label* message(std::string_view text) {
    Label* label = makeLabel(text, verdana(24));
    // Only a text that is too wide gets a fixed width, with height 0 leaving the height to the
    // wrapped lines. A text 300 points wide keeps its 300, so it is still centred by its real
    // width.
    if (label->width() > WIDEST_MESSAGE) label->setDimensions({WIDEST_MESSAGE, 0});
    return label;
}

void fillWithCheckBox(Node& content, std::string_view text) {
    Label* label = message(text);
    CUCheckBox* box = CUCheckBox::create(tr("Widget_no_tips"));
    // The size has to be set before content.at() is used below. It stacks label and box with a gap
    // of 15: a label 60 high and a box 40 high give 115, with the label hanging from the top and
    // the box standing on the bottom.
    content.setContentSize({std::max(label->width(), box->width()), label->height() + box->height() + 15});
    // touchAction finds the check box again through this tag and CHECK_BOX_TAG, so both must match
    // there.
    content.setTag(CONTENT_TAG);
    place(content, label, {.at = content.at(0.5, 1), .anchor = anchors::TOP});
    place(content, box, {.at = Point(content.width() / 2, box->height() / 2), .tag = CHECK_BOX_TAG});
}

}  // namespace

// ---- Forms ----

CUPopupLayer* CUPopupLayer::create(std::string_view titleIcon, std::string_view title, std::string_view costIcon,
                                   int cost, Node* content, POPUPTYPE type, std::string_view tipText, Answer answer,
                                   bool dim) {
    return open({.type = type,
                 .titleIcon = titleIcon,
                 .title = title,
                 .costIcon = costIcon,
                 .cost = cost,
                 .tipText = tipText,
                 .dim = dim},
                content, std::move(answer));
}

CUPopupLayer* CUPopupLayer::create(std::string_view text) {
    const Size box(0.4 * visibleSize().width, 0.25 * visibleSize().height);
    return create(tr("Widget_tips"), makeLabel(text, verdana(24).boxed(box, Align::Center, VAlign::Center)));
}

CUPopupLayer* CUPopupLayer::create(std::string_view title, Node* content) {
    return open({.type = POPUP_NOTICE, .titleIcon = ICON_IMPORTANT, .title = title, .cancelImage = I_SEE}, content, {});
}

CUPopupLayer* CUPopupLayer::create(Answer answer, std::string_view text, float delay) {
    CUPopupLayer* popup = create(I_SEE, std::move(answer), text);
    // The pop-up joins the scene at once and is only hidden until delayHandler runs. It is null
    // when no scene is running, hence the check.
    if (popup && delay != 0) {
        popup->setVisible(false);
        popup->scheduleOnce(&CUPopupLayer::delayHandler, delay);
    }
    return popup;
}

CUPopupLayer* CUPopupLayer::create(std::string_view buttonImage, Answer answer, std::string_view text) {
    return open(
        {.type = POPUP_NOTICE, .titleIcon = ICON_IMPORTANT, .title = tr("Widget_tips"), .cancelImage = buttonImage},
        message(text), std::move(answer));
}

CUPopupLayer* CUPopupLayer::createTips(std::string_view title, Node* content) {
    // This type gets no button from setupControls, so a touch on the layer is what closes it.
    return open({.type = POPUP_TIPS, .titleIcon = ICON_CRYSTAL, .title = title, .dim = true}, content, {});
}

CUPopupLayer* CUPopupLayer::createGoods(std::string_view title, Node* content, Answer answer) {
    // A notice has no confirm button: its button carries CANCEL_TAG and a touch elsewhere also
    // means no, so the answer is called with false either way.
    return open({.type = POPUP_NOTICE, .titleIcon = ICON_TREASURE, .title = title, .cancelImage = I_SEE}, content,
                std::move(answer));
}

CUPopupLayer* CUPopupLayer::createGoodsTips(std::string_view title, Node* content, std::string_view tipText,
                                            Answer answer) {
    return open({.type = POPUP_GOODS_TIPS, .titleIcon = ICON_TREASURE, .title = title, .tipText = tipText}, content,
                std::move(answer));
}

CUPopupLayer* CUPopupLayer::create(std::string_view title, std::string_view text, Answer answer) {
    return create(title, message(text), std::move(answer));
}

CUPopupLayer* CUPopupLayer::create(std::string_view title, Node* content, Answer answer) {
    return open({.titleIcon = ICON_SURE, .title = title}, content, std::move(answer));
}

CUPopupLayer* CUPopupLayer::create(std::string_view title, Node* content, Answer answer, std::string_view cancelImage,
                                   std::string_view confirmImage) {
    return open({.titleIcon = ICON_IMPORTANT, .title = title, .cancelImage = cancelImage, .confirmImage = confirmImage},
                content, std::move(answer));
}

CUPopupLayer* CUPopupLayer::create(std::string_view title, int cost, std::string_view text, Answer answer) {
    return create(title, cost, message(text), std::move(answer));
}

CUPopupLayer* CUPopupLayer::create(std::string_view title, int cost, Node* content, Answer answer) {
    return open({.titleIcon = ICON_IMPORTANT, .title = title, .costIcon = "Res/res/resource_diamond.png", .cost = cost},
                content, std::move(answer));
}

CUPopupLayer* CUPopupLayer::create(Node* content, Answer answer) {
    // I_SEE takes the cancel side and GO the confirm side, so the answer is true only for GO.
    return create(tr("Widget_new_feature_open"), content, std::move(answer), I_SEE, GO);
}

CUPopupLayer* CUPopupLayer::createRecharge(Node* content, Answer answer) {
    return create(tr("Widget_charge"), content, std::move(answer), I_SEE, GO);
}

CUPopupLayer* CUPopupLayer::createSolution(std::string_view itemIcon, int count, std::string_view text, Answer answer) {
    // The count goes where other forms show a price, beside the item's icon at the right of the
    // title line.
    return open({.titleIcon = ICON_CRYSTAL, .title = tr("Widget_use_item"), .costIcon = itemIcon, .cost = count},
                message(text), std::move(answer));
}

CUPopupLayer* CUPopupLayer::createWithCheckBox(std::string_view text, std::string_view settingKey, Answer answer) {
    // The text travels as tipText and the content starts as an empty box, which build fills with
    // the label and the check box.
    CUPopupLayer* popup = open({.type = POPUP_NO_TIPS_CHECK,
                                .titleIcon = ICON_SURE,
                                .title = tr("Widget_tips"),
                                .tipText = text,
                                .cancelImage = I_SEE,
                                .confirmImage = GO},
                               makeBox({}), std::move(answer));
    // Setting the key after building is early enough, as it is read only when a button is tapped.
    // Its presence is what makes touchAction save the check box.
    if (popup) popup->settingKey_ = settingKey;
    return popup;
}

CUPopupLayer* CUPopupLayer::createWithClose(Answer answer, Node* content, std::string_view buttonImage,
                                            std::string_view closeImage) {
    // With no title icon, the title line is skipped. The close button answers false and the single
    // centred button answers true.
    return open({.type = POPUP_WITH_CLOSE, .confirmImage = buttonImage, .closeImage = closeImage, .dim = true}, content,
                std::move(answer));
}

CUPopupLayer* CUPopupLayer::create(Answer answer, std::string_view title, Node* content, std::string_view cancelImage,
                                   std::string_view confirmImage) {
    CUPopupLayer* popup = open(POPUP_CONFIRM, std::move(answer));
    if (!popup) return nullptr;
    // Must come before setupAdaptBackground, which centres the window in the size set here.
    popup->setContentSize(visibleSize());
    popup->addChild(ColorLayer::create({0, 0, 0, 125}));
    Sprite* top = popup->setupAdaptBackground(content ? content->getContentSize() : Size());
    // Both coordinates are multiples of the top piece's height: at 50 points high, the title sits
    // at (80, 33).
    addLabel(*top, title, verdana(20), {.at = Point(1.6, 0.66) * top->height()});
    place(*popup->window_, content, {.at = popup->window_->center()});
    popup->setupButton(cancelImage, confirmImage, 0.6f, 1.5f);
    return popup;
}

CUPopupLayer* CUPopupLayer::createDefine(Answer answer, std::string_view title, Node* content) {
    return create(std::move(answer), title, content, "");
}

// ---- Building ----

CUPopupLayer* CUPopupLayer::open(POPUPTYPE type, Answer answer) {
    // Without a running scene there is nothing to attach to, and the factories pass this null on,
    // so callers have to expect it.
    if (!runningScene()) return nullptr;
    auto* popup = make<CUPopupLayer>();
    // Type and answer are filled in before the layer listens for touches, because touchBegan and
    // onClick read them.
    popup->type_ = type;
    popup->answer_ = std::move(answer);
    popup->listenForTouches(PRIORITY, true);
    // The layer has no window size yet. The centre anchor keeps it in the middle of the screen
    // when setupWindow gives it one.
    return place(*runningScene(), popup, {.at = screenCenter(), .anchor = anchors::CENTER, .z = POPUP_Z});
}

CUPopupLayer* CUPopupLayer::open(const Form& form, Node* content, Answer answer) {
    CUPopupLayer* popup = open(form.type, std::move(answer));
    // Null content becomes an empty box, so build can measure and place it without a check.
    if (popup) popup->build(form, content ? content : makeBox({}));
    return popup;
}

void CUPopupLayer::build(const Form& form, Node* content) {
    if (form.dim) {
        place(*this, ColorLayer::create({20, 20, 20, 135}, {2048, 2048}), {.at = Point(-1024, -1024), .z = DIM_Z});
    }
    // Content exactly 220 high still gets the small window; only more than that gets the big one.
    const bool big = content->height() > SMALL_WINDOW_CONTENT_HEIGHT;
    setupWindow(big ? "Res/pop/pop_window_big_bg.png" : "Res/pop/pop_window_bg.png");
    setupTitle(form);
    if (type_ == POPUP_NO_TIPS_CHECK) fillWithCheckBox(*content, form.tipText);
    place(*this, content, {.at = at(0.5, 0.535)});
    setupControls(form);
}

void CUPopupLayer::setupWindow(std::string_view image) {
    window_ = addSprite(*this, image, {.anchor = anchors::BOTTOM_LEFT});
    // The layer takes on the window's size and they share the bottom left corner, so positions
    // measured on the layer and on window_ agree.
    setContentSize(window_->getContentSize());
}

void CUPopupLayer::setupTitle(const Form& form) {
    // The icon carries the whole line: without it, neither title nor cost is drawn, even if they
    // are set.
    if (form.titleIcon.empty()) return;
    Sprite* icon = addSprite(*this, form.titleIcon, {.at = at(0, 1), .anchor = anchors::TOP_LEFT});
    const Label* title = addLabelAfter(*icon, form.title, verdana(24), 5);
    if (form.costIcon.empty()) return;
    const Label* cost = addLabel(*this, std::to_string(form.cost), verdana(24),
                                 {.at = Point(width() - 20, title->getPositionY()), .anchor = anchors::RIGHT});
    // Placed after the cost because it depends on that label's width. In a window of 600, a cost
    // 40 wide spans 540 to 580, and the icon ends at 535.
    addSprite(*this, form.costIcon, {.at = leftOf(*cost, 5), .anchor = anchors::RIGHT});
}

void CUPopupLayer::setupControls(const Form& form) {
    if (!form.closeImage.empty()) {
        ControlButton* close = addButton(form.closeImage, CANCEL_TAG, BUTTON_PRIORITY, 0, 0);
        // An anchor of 0.9 on the window's corner lets a tenth of the button stick out, 5 points
        // for a button of 50.
        close->setAnchorPoint({0.9, 0.9});
        close->setPosition(at(1, 1));
    }
    switch (type_) {
        case POPUP_NOTICE:
            cancelButton_ = addButton(form.cancelImage.empty() ? I_SEE : form.cancelImage, CANCEL_TAG,
                                      NOTICE_BUTTON_PRIORITY, 0, BUTTON_RISE);
            break;
        case POPUP_GOODS_TIPS:
            if (!form.tipText.empty()) {
                Label* tip = addLabel(*this, form.tipText, verdana(20));
                tip->setPosition(width() / 2, 2 * tip->height());
            }
            break;
        case POPUP_CONFIRM:
        case POPUP_NO_TIPS_CHECK: setupButton(form.cancelImage, form.confirmImage, BUTTON_SPREAD, BUTTON_RISE); break;
        case POPUP_WITH_CLOSE: setupButton("", form.confirmImage, 0, BUTTON_RISE); break;
        default: break;
    }
}

Sprite* CUPopupLayer::setupAdaptBackground(Size content) {
    const Size middle = TextureCache::get(NARROW_WINDOW.middle)->getSize();
    // The narrow middle piece sets the measure: if it is 500 wide, content wider than 400 gets the
    // wide pieces.
    const WindowPieces& pieces = content.width > 0.8f * middle.width ? WIDE_WINDOW : NARROW_WINDOW;
    window_ = place(*this, makeBox({}), {.at = center()});

    float height = 0;
    // Each piece stands on the one before, so the order of the calls is the order from bottom to
    // top, and height ends as the full window height.
    const auto stack = [&](std::string_view image) {
        Sprite* piece = addSprite(*window_, image, {.at = Point(0, height), .anchor = anchors::BOTTOM_LEFT});
        height += piece->height();
        return piece;
    };
    const Sprite* bottom = stack(pieces.bottom);
    // Rounded up so that the middle covers the content: 130 points over pieces of 50 take 3.
    // Content of height 0 takes none, and the top then sits directly on the bottom.
    for (int left = static_cast<int>(std::ceil(content.height / middle.height)); left > 0; --left) stack(pieces.middle);
    Sprite* top = stack(pieces.top);
    // Known only after the last piece. The caller centres content and places buttons by this size,
    // so it must be set before returning.
    window_->setContentSize({bottom->width(), height});
    return top;
}

void CUPopupLayer::setupButton(std::string_view cancelImage, std::string_view confirmImage, float spread, float rise) {
    if (!cancelImage.empty()) cancelButton_ = addButton(cancelImage, CANCEL_TAG, BUTTON_PRIORITY, -spread, rise);
    // Depends on the cancel button having been handled first: beside one, the confirm button moves
    // right by the spread, and alone it stays in the middle.
    if (!confirmImage.empty()) addButton(confirmImage, CONFIRM_TAG, BUTTON_PRIORITY, cancelButton_ ? spread : 0, rise);
}

ControlButton* CUPopupLayer::addButton(std::string_view image, int tag, int priority, float spread, float rise) {
    ControlButton* button = ControlButton::create(image, {this, &CUPopupLayer::touchAction});
    button->setTouchPriority(priority);
    // Remembered so that setPriority can keep the buttons ahead of the layer.
    buttons_.push_back(button);
    // Spread and rise count in the button's own size. In a window of 600, a button of 160 by 60
    // with spread -0.6 and rise 1.5 lands at (204, 90).
    const Point position(window_->width() / 2 + spread * button->width(), rise * button->height());
    return place(*window_, button, {.at = position, .tag = tag});
}

// ---- Showing and answering ----

void CUPopupLayer::setPriority(int priority) {
    setTouchPriority(priority);
    // The lower number is served first, so each button must stay below the layer or the layer
    // would take its touches. For a layer at -200, a button at -150 goes to -201, while one at
    // -300 keeps its value.
    for (ControlButton* button : buttons_) button->setTouchPriority(std::min(button->getTouchPriority(), priority - 1));
}

void CUPopupLayer::onEnter() {
    // An answer that pushed a scene has left the closing unfinished; it must not pop in again on the way back.
    if (closing_) {
        removeCallback();
        return;
    }
    // Starts from nothing and overshoots slightly before settling at full size. A pop-up that is
    // still open when its scene is entered again plays this once more.
    setScale(0);
    runAction(act::easeBackOut(act::scaleTo(0.2f, 1)));
}

void CUPopupLayer::delayHandler() {
    setVisible(true);
}

bool CUPopupLayer::touchBegan(const Touch&) {
    // These types offer no choice, so a touch that reaches the layer closes them with false. Other
    // types wait for a button.
    if (type_ == POPUP_NOTICE || type_ == POPUP_TIPS || type_ == POPUP_GOODS_TIPS) onClick(false);
    // Claims the touch for every type, including those that ignore it.
    return true;
}

void CUPopupLayer::touchAction(Node* sender) {
    // Stops a second tap during the closing animation, before it can write the setting again.
    if (closing_) return;
    // The chat types handle their buttons themselves and skip both the setting and onClick here.
    if (type_ == POPUP_CHAT_FRIEND || type_ == POPUP_CHAT_GUILD || type_ == POPUP_CHAT_SHOW) {
        chat_touchAction(sender);
        return;
    }
    if (!settingKey_.empty()) {
        const auto* box = getChildByTag(CONTENT_TAG)->getChildByTag<CUCheckBox>(CHECK_BOX_TAG);
        // Saved whichever button was tapped, and before onClick, so the answer can already read
        // the new value.
        Settings::setBool(settingKey_, box->isChecked());
    }
    // Any tag other than CANCEL_TAG counts as yes.
    onClick(sender->getTag() != CANCEL_TAG);
}

void CUPopupLayer::onClick(bool answer) {
    if (closing_) return;
    // Closing starts before the answer runs, so an answer that leads back to this pop-up finds
    // closing_ set and does nothing more.
    close();
    // Both settings are cleared before the answer, so values that the answer writes to them are
    // kept.
    Settings::setBool("m_is_pop", false);
    Settings::setBool("m_is_pop_need_consume", false);
    answer_(answer);
}

void CUPopupLayer::close() {
    closing_ = true;
    // A quick tap can come while the pop-in still runs; without this, two scalings would work on
    // the layer at once.
    stopAllActions();
    // The layer stays in the scene for the 0.15 seconds of shrinking, and only the last step of
    // the sequence removes it.
    runAction(
        act::sequence({act::easeBackIn(act::scaleTo(0.15f, 0.8f)), act::call(this, &CUPopupLayer::removeCallback)}));
}

void CUPopupLayer::removeCallback() {
    removeFromParent();
}

}  // namespace tarnox
