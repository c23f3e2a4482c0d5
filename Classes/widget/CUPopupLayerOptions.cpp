// The popups that bring their own content: the card filter, the battle settings and the chat questions.

#include <array>

#include "Helper/CUTools.h"
#include "Helper/NativeCache.h"
#include "Helper/Seams.h"
#include "engine/data/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "widget/CUPopupLayer.h"
#include "widget/CUWarning.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

// Filter toggles carry tags 1000 to 1009. `siftCfgBtnCallBack` subtracts this base to get the
// flag's index, so tag 1007 belongs to flag 7.
constexpr int FIRST_FILTER_TAG = 1000;
constexpr int FILTERS_IN_A_ROW = 5;
// One colour for each toggle of the lower row: entry `i` goes with flag 5 + `i`, so the row length
// and this list must change together.
constexpr std::array<Color, FILTERS_IN_A_ROW> FILTER_COLORS{palette::WHITE, palette::GREEN, palette::BLUE,
                                                            palette::PURPLE, palette::ORANGE};

constexpr int AUTO_BOX_TAG = 0;
constexpr int TRUSTEESHIP_BOX_TAG = 1;

std::string_view filterImage(bool on) {
    return on ? "Res/pop/btn_sale_checkbox_selected.png" : "Res/pop/btn_sale_checkbox_unselected.png";
}

// The tag of a box decides which setting it reads and writes. Every tag but `TRUSTEESHIP_BOX_TAG`
// falls through to the automatic battle, so a third box would need a case of its own.
std::string_view battleSetting(int boxTag) {
    return boxTag == TRUSTEESHIP_BOX_TAG ? "TRUSTEESHIP_BATTLE" : "AUTO_BATTLE";
}

// The box takes its state from the stored setting, and its tag must be the one that
// `checkBoxHandler` later looks up, or it would show one setting and save another.
void addBattleOption(Node& content, CUCheckBox* box, int tag, Point position, std::string_view captionKey) {
    box->setCheckBoxChecked(Settings::getBool(battleSetting(tag)));
    place(content, box, {.at = position, .tag = tag});
    addLabel(content, tr(captionKey), verdana(20), {.at = position - Point(0, 0.65 * box->height())});
}

// Only the friend question names the player; for the other types `name` is ignored.
std::string chatQuestion(POPUPTYPE type, std::string_view name) {
    if (type == POPUP_CHAT_FRIEND) return tr("SENT_FRIEND", name);
    return tr(type == POPUP_CHAT_GUILD ? "IS_GOTO_GUILD" : "IS_SHOW");
}

}  // namespace

// ---- Card filter ----

CUPopupLayer* CUPopupLayer::createSiftCardOption(Answer answer, std::span<int, FILTER_COUNT> filterFlags) {
    CUPopupLayer* popup = open(POPUP_CONFIRM, std::move(answer));
    if (!popup) return nullptr;
    // The flags must be in place before `makeFilterContent` runs, because each toggle picks its
    // first picture from them.
    popup->filterFlags_ = filterFlags;
    // The empty form has no title icon and so no title row; the title picture is added to the
    // popup itself afterwards.
    popup->build({}, popup->makeFilterContent());
    Sprite* title = addSprite(*popup, "Res/pop/pop_sale_title.png");
    title->setPosition(popup->width() / 2, popup->height() - 0.9 * title->height());
    return popup;
}

// Stacks two captioned rows from the bottom up. With boxes 40 high and captions 20 high, the
// colour toggles start at 0, their caption at 60, the star toggles at 100 and their caption at
// 160, which gives a height of 180.
Node* CUPopupLayer::makeFilterContent() {
    Node* content = Node::create();
    // The unselected picture measures the whole grid, so the selected one should have the same
    // size.
    const Size box = TextureCache::get(filterImage(false))->getSize();
    Label* stars = addLabel(*content, tr("Card_cardstar"), helveticaBold(20), {.anchor = anchors::BOTTOM_LEFT});
    const float caption = stars->height();
    stars->setPositionY(4 * caption + 2 * box.height);
    addLabel(*content, tr("Card_cardcolor"), helveticaBold(20),
             {.at = Point(0, box.height + caption), .anchor = anchors::BOTTOM_LEFT});

    for (int i = 0; i < FILTERS_IN_A_ROW; ++i) {
        addFilterToggle(*content, i, box.height + 3 * caption, tr(format("Card_star%d", i + 1)), palette::WHITE);
        addFilterToggle(*content, FILTERS_IN_A_ROW + i, 0, tr(format("Card_color%d", i + 1)), FILTER_COLORS[i]);
    }
    content->setContentSize({FILTERS_IN_A_ROW * box.width, 5 * caption + 2 * box.height});
    // An anchor below the middle lifts the content: its centre ends up a tenth of its height above
    // the point where it is placed.
    content->setAnchorPoint({0.5, 0.4});
    return content;
}

// A toggle shows as selected only when its flag is exactly 1. The index gives the column as well:
// index 7 stands in column 7 % 5 = 2, and the caller chooses the row through `y`.
void CUPopupLayer::addFilterToggle(Node& content, int index, float y, std::string_view title, Color color) {
    ControlButton* toggle = makeImageButton(filterImage(filterFlags_[index] == 1),
                                            {this, &CUPopupLayer::siftCfgBtnCallBack}, BUTTON_PRIORITY);
    Label* label = toggle->setTitle(title, "Verdana", 20);
    // The negative anchor starts the title a tenth of its own width to the right of its position,
    // instead of centring it there.
    label->setAnchorPoint({-0.1, 0.5});
    label->setColor(color);
    buttons_.push_back(toggle);
    const Point position(index % FILTERS_IN_A_ROW * toggle->width(), y);
    place(content, toggle, {.at = position, .anchor = anchors::BOTTOM_LEFT, .tag = FIRST_FILTER_TAG + index});
}

void CUPopupLayer::siftCfgBtnCallBack(Node* sender) {
    // Once the popup is closing, a late tap must not change flags that the caller may already have
    // read.
    if (closing_) return;
    // A reference into the caller's own array, so the flip is visible there at once and nothing is
    // left to copy when the popup answers.
    int& flag = filterFlags_[sender->getTag() - FIRST_FILTER_TAG];
    flag = flag == 0 ? 1 : 0;
    static_cast<ControlButton*>(sender)->setBackground(ControlState::Normal, filterImage(flag == 1));
}

// ---- Battle settings ----

CUPopupLayer* CUPopupLayer::createBattleOption(Answer answer, std::string_view victoryCondition) {
    CUPopupLayer* popup = open(POPUP_CONFIRM, std::move(answer));
    if (!popup) return nullptr;
    popup->build({.titleIcon = "Res/pop/pop_icon_crystal.png",
                  .title = tr("Widget_battle_config"),
                  .cancelImage = "Res/pop/pop_btn_giveup.png"},
                 popup->makeBattleOptions(victoryCondition));
    return popup;
}

Node* CUPopupLayer::makeBattleOptions(std::string_view victoryCondition) {
    Node* content = makeBox({620, 320});
    const float middle = content->width() / 2;
    Label* caption = addLabel(*content, tr("Widget_victory_condition"), verdana(24));
    caption->setPosition(0.7 * caption->width(), content->height() - caption->height());
    addLabel(*content, victoryCondition, verdana(24).boxed({300, 100}, Align::Left),
             {.at = Point(middle, caption->getPositionY() - 2.5 * caption->height())});

    const CUCheckBox::Toggled toggled{this, &CUPopupLayer::checkBoxHandler};
    CUCheckBox* trusteeship = CUCheckBox::create(toggled);
    trusteeship->setDelegate(this);
    if (Seams::isGuide() || !playerState().isOpenTrusteeship()) trusteeship->setCheckBoxStatus(CHECKBOX_LOCKED);
    // The pair sits around the middle of the box: the trusteeship box 1.5 box widths to the right,
    // the automatic one 2.5 further left. With boxes 40 wide the centres are at 310 + 60 = 370 and
    // 370 - 100 = 270.
    const Point position(middle + 1.5 * trusteeship->width(), 0.35 * content->height());
    addBattleOption(*content, trusteeship, TRUSTEESHIP_BOX_TAG, position, "Widget_entrust");

    // This box gets no delegate, so the notice in `checkBoxChange` concerns the trusteeship box
    // alone.
    CUCheckBox* automatic = CUCheckBox::create(toggled);
    addBattleOption(*content, automatic, AUTO_BOX_TAG, position - Point(2.5 * automatic->width(), 0),
                    "Widget_auto_battle");
    return content;
}

// Serves both boxes and saves at once, so giving up the battle does not undo a change. Taps during
// closing are dropped.
void CUPopupLayer::checkBoxHandler(Node* sender, bool on) {
    if (!closing_) Settings::setBool(battleSetting(sender->getTag()), on);
}

void CUPopupLayer::checkBoxChange() {
    CUWarning::create(tr("Widget_autoBattle_open_tip", playerState().getTrusteeshipLevel()));
}

// ---- Chat questions ----

CUPopupLayer* CUPopupLayer::createChatPop(std::string_view name, std::string_view payload, ChatAnswer answer,
                                          POPUPTYPE type) {
    // The boolean answer stays empty, since a chat popup replies with a string through
    // `chatAnswer_`.
    CUPopupLayer* popup = open(type, {});
    if (!popup) return nullptr;
    popup->chatAnswer_ = std::move(answer);
    // Copies the text, so the caller's view need not outlive this call.
    popup->chatPayload_ = payload;
    popup->initchat(name);
    return popup;
}

void CUPopupLayer::initchat(std::string_view name) {
    setupWindow("Res/pop/pop_window_bg.png");
    addLabel(*window_, chatQuestion(type_, name), verdana(20).wrapped(0.8 * width()), {.at = center()});
    // `POPUP_CHAT_SHOW` has nothing to confirm: its single button is centred with a spread of 0
    // and carries the cancel tag, so it answers "return".
    const bool asks = type_ != POPUP_CHAT_SHOW;
    cancelButton_ = addButton("Res/pop/pop_btn_isee.png", CANCEL_TAG, NOTICE_BUTTON_PRIORITY, asks ? -BUTTON_SPREAD : 0,
                              BUTTON_RISE);
    if (asks) addButton("Res/pop/pop_btn_ok.png", CONFIRM_TAG, NOTICE_BUTTON_PRIORITY, BUTTON_SPREAD, BUTTON_RISE);
}

void CUPopupLayer::chat_touchAction(Node* sender) {
    close();
    // Both branches yield a temporary string, which lives only for the duration of the call; a
    // receiver that wants to keep the text must copy it.
    chatAnswer_(sender->getTag() == CONFIRM_TAG ? chatPayload_ : "return");
}

}  // namespace tarnox
