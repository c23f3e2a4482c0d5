/*
 * Shows the card count, the sort button and, on some screens, a toggle and a filter, and decides
 * from them which cards a list gets and in what order. Picking an order runs a CardSort over the
 * cells of the list and hands them back through reloadCards. The toggle and the filter change the
 * shared wide_, filter_ and filtering_ and then call listChanged_, so that cardsToShow, asked from
 * there on, answers for the new state.
 */
#include "cards/PanelLeftTop.h"

#include "battle/rules/MBattleCard.h"
#include "cards/CardItem.h"
#include "cards/PickerView.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int NUMBER_TAG = 10;
constexpr int TOTAL_TAG = 11;
constexpr int SORT_TAG = 16;
constexpr int PICKER_Z = 10;
constexpr double TOGGLE_X = 0.825;
constexpr double BUTTON_Y = 0.682;

// Places in the filter.
constexpr int FOUR_STARS = 3;
constexpr int FIVE_STARS = 4;
// A card of colour c is at place 5 + c, after the star places, where s stars are at s - 1.
constexpr int FIRST_COLOR = 5;

constexpr std::string_view WIDE_IMAGE = "Res/evo/evo_card_protect_btn_type_a.png";
constexpr std::string_view NARROW_IMAGE = "Res/evo/evo_card_protect_btn_type_b.png";

}  // namespace

PanelLeftTop* PanelLeftTop::create(CardScreen screenKind, Callback<> listChanged) {
    return make<PanelLeftTop>(screenKind, std::move(listChanged));
}

bool PanelLeftTop::init(CardScreen screenKind, Callback<> listChanged) {
    screenKind_ = screenKind;
    listChanged_ = std::move(listChanged);
    wide_ = screenKind == CardScreen::MainCard;

    panel_ = addSprite(*this, "Res/evo/evo_panel_left_top.png", {.at = onScreen(0, 1), .anchor = anchors::TOP_LEFT});
    addCounter();
    addSprite(*panel_, "Res/evo/evo_card_protect_btn_disabled.png", {.at = panel_->at(TOGGLE_X, BUTTON_Y)});
    sortButton_ = addButton("Res/evo/evo_card_selector_sort_btn.png", {this, &PanelLeftTop::openPicker}, 0.514);
    sortButton_->setTag(SORT_TAG);
    sortButton_->setTitleText(CardSort::titleOf(sortType_));
    // Screens 3 to 7 get no toggle button. That holds because showToggle is reached only from this
    // branch, from the toggle itself and from the filter, which belongs to the sale screen.
    if (screenKind < CardScreen::Leader || screenKind > CardScreen::VariationCard) {
        toggleButton_ = addButton(NARROW_IMAGE, {this, &PanelLeftTop::toggle}, TOGGLE_X);
        showToggle();
    }
    if (screenKind == CardScreen::Sell) {
        addImageButton(*panel_, "Res/pop/pop_sale_groudsale.png", {this, &PanelLeftTop::openFilter},
                       ControlButton::DEFAULT_PRIORITY, {.at = panel_->at(1.12, 0.75)})
            ->setTitle(tr("Card_siftcard"), "Helvetica-Bold", 20);
    }
    return true;
}

void PanelLeftTop::addCounter() {
    addSprite(*panel_, "Res/evo/evo_card_icon.png", {.at = panel_->at(0.043, 0.738)});
    number_ = addLabel(*panel_, "0", verdana(24),
                       {.at = panel_->at(0.21, 0.765), .anchor = anchors::RIGHT, .tag = NUMBER_TAG});
    addLabel(*panel_, "/", verdana(20), {.at = panel_->at(0.22, 0.765)});
    total_ = addLabel(*panel_, "0", verdana(20),
                      {.at = panel_->at(0.232, 0.765), .anchor = anchors::LEFT, .tag = TOTAL_TAG});
}

ControlButton* PanelLeftTop::addButton(std::string_view image, Callback<Node*, int> tapped, double x) {
    ControlButton* button = addImageButton(*panel_, image, std::move(tapped), ControlButton::DEFAULT_PRIORITY,
                                           {.at = panel_->at(x, BUTTON_Y)});
    button->setTitle("", "Verdana", 20)->setAnchorPoint({0.5, 0.25});
    return button;
}

void PanelLeftTop::setNum(int owned, int capacity) {
    number_->setString(format("%d", owned));
    total_->setString(format("%d", capacity));
}

// ---- Sorting ----

void PanelLeftTop::cardDefaultSort() {
    if (screenKind_ == CardScreen::Sell || screenKind_ == CardScreen::Resolve) return setSortBtnTitle(SORT_STARS_UP);
    setSortBtnTitle(Seams::isGuide() && playerState().getGuide() != 0 ? SORT_HP_DOWN : SORT_COLOR_DOWN);
}

void PanelLeftTop::setSortBtnTitle(CardSortType type) {
    sortType_ = type;
    sortButton_->setTitleText(CardSort::titleOf(type));
    sort();
}

void PanelLeftTop::sort() {
    // Without a list the new order is only remembered and shown on the button.
    if (!list_) return;
    // Lives only during this call, which is enough because cardSort calls sorted before it
    // returns.
    CardSort sorter(this);
    for (CardItem* cell : list_->getItems()) sorter.addCard(cell);
    sorter.cardSort(sortType_);
}

void PanelLeftTop::sorted(CardSort* sorter) {
    list_->reloadCards(sorter->getCells());
}

void PanelLeftTop::openPicker() {
    addChild(PickerView::create({this, &PanelLeftTop::setSortBtnTitle}), PICKER_Z);
}

// ---- The toggle and the filter ----

void PanelLeftTop::showToggle() {
    toggleButton_->setBackground(ControlState::Normal, wide_ ? WIDE_IMAGE : NARROW_IMAGE);
    if (screenKind_ == CardScreen::MainCard) {
        toggleButton_->setTitleText(tr(wide_ ? "Card_canStrengthen_onlyMaterial" : "Card_canStrengthen"));
    } else {
        toggleButton_->setTitleText(tr(wide_ ? "Card_noShowThreeUp" : "Card_showThreeUp"));
    }
}

void PanelLeftTop::toggle() {
    wide_ = !wide_;
    // Both places follow the toggle, so that on the sale screen, where it also starts the
    // filtering, it shows or hides four and five stars.
    filter_[FOUR_STARS] = filter_[FIVE_STARS] = wide_;
    filtering_ = screenKind_ == CardScreen::Sell;
    showToggle();
    listChanged_();
}

void PanelLeftTop::openFilter() {
    // The popup gets a copy, so closing it without confirming leaves filter_ as it was.
    filterEdit_ = filter_;
    CUPopupLayer::createSiftCardOption({this, &PanelLeftTop::filterClosed}, filterEdit_);
}

void PanelLeftTop::filterClosed(bool confirmed) {
    if (!confirmed || filterEdit_ == filter_) return;
    filter_ = filterEdit_;
    filtering_ = true;
    // One of the two star places is enough to turn the toggle on.
    wide_ = filter_[FOUR_STARS] || filter_[FIVE_STARS];
    showToggle();
    listChanged_();
}

Dictionary PanelLeftTop::cardsToShow(const Dictionary& choice) const {
    // Once filtering, both lists go through the filter; before that, the hidden list is passed on
    // only while wide_ is set.
    if (filtering_) return getDisplayCardDic(choice);
    return {{"card_list", choice.get("card_list")}, {"hidden_list", wide_ ? choice.get("hidden_list") : Value()}};
}

Dictionary PanelLeftTop::getDisplayCardDic(const Dictionary& choice) const {
    const Value all = choice.getDictionary("card_list").merge(choice.getDictionary("hidden_list"));
    Dictionary kept;
    for (const auto& [key, card] : all.members()) {
        const int stars = card["quality"].asInt(1);
        const int color = card["color"].asInt(1);
        // Tested before the look-ups, since it keeps both indices within their part of the filter.
        // Four stars and colour 2 need places 3 and 7 to be on; a record without these fields
        // counts as one star and colour 1.
        const bool known = stars >= 1 && stars <= HIGHEST_STAR_RANK && color >= 0 && color <= TOP_COLOR;
        if (known && filter_[stars - 1] && filter_[FIRST_COLOR + color]) kept.set(key, card);
    }
    return {{"card_list", kept}};
}

}  // namespace tarnox
