/*
 * Shows one card from its detail data, with a tab for each level that redraws the picture with
 * that level's numbers. init() stores the data first, because the tabs, the panel and the burst
 * check all read it, and selects a tab only once the tabs and the name label exist. A swipe that
 * starts on the picture swaps it for the burst art until a tab is selected again.
 */
#include "cards/handbook/HandBookCard.h"

#include <cstdlib>

#include "Helper/Seams.h"
#include "cards/CardFacts.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

/// After the buttons.
constexpr int PRIORITY = 10;
constexpr int BACK_PRIORITY = -1;
constexpr int SWIPE_DISTANCE = 5;

NineSliceSprite* makeTabFace(std::string_view background, int level, bool reached) {
    NineSliceSprite* face = NineSliceSprite::create(background);
    // The pictures count from 1, so level 0 uses btn_icon_evo_1, with type "b" for a reached
    // level.
    addSprite(*face, format("Res/book/btn_icon_evo_%d_type_%s.png", level + 1, reached ? "b" : "a"),
              {.at = face->center()});
    return face;
}

}  // namespace

Scene* HandBookCard::scene(Dictionary card) {
    return Scene::create(create(card));
}

HandBookCard* HandBookCard::create(Dictionary card) {
    return make<HandBookCard>(card);
}

bool HandBookCard::init(Dictionary card) {
    cardDetail_ = card;
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    for (int level = 0; level <= TOP_COLOR; ++level) addLevelTab(level);
    addInformation();
    selectTab(0);
    if (hasBurst()) {
        Label* hint = addLabel(*this, tr("System_fingure_move"), verdana(24), {.anchor = anchors::LEFT});
        hint->setPositionY(hint->height() / 2);
    }
    addImageButton(*this, "Res/achat/show.png", {this, &HandBookCard::sendcard}, ControlButton::DEFAULT_PRIORITY,
                   {.at = onScreen(0.92, 0.885)});
    listenForTouches(PRIORITY, true);
    return true;
}

void HandBookCard::addLevelTab(int level) {
    const bool reached = level <= cardDetail_.getInt("color");
    ControlButton* tab = ControlButton::create(makeTabFace("Res/book/book_btn_type_b.png", level, reached),
                                               {this, [this, level] { selectTab(level); }}, Zoom::Off);
    // A tab that is not reached is disabled just below, so the highlighted face is made as reached
    // without a check.
    tab->setBackground(ControlState::Highlighted, makeTabFace("Res/book/book_btn_type_a.png", level, true));
    tab->setEnabled(reached);
    levelTabs_.push_back(place(
        *this, tab, {.at = onScreen(0.05, 0.92) + tab->at(1.1 * level, 0), .anchor = anchors::TOP_LEFT, .tag = level}));
}

void HandBookCard::addInformation() {
    NineSliceSprite* panel = NineSliceSprite::create("Res/common/common_card_info_panel.png");
    panel->setContentSize({panel->width(), 1.3 * panel->height()});
    place(*this, panel, {.at = onScreen(0.5, 0.45), .anchor = anchors::LEFT});

    nameLabel_ = addLabel(*panel, cardDetail_.getString("name"), verdana(24), {.at = panel->at(0.5, 0.91)});
    Node* stars = place(*panel, CUTools::GetBigStars(cardDetail_.getInt("quality")), {.at = panel->at(0.5, 0.8)});
    // The description starts one star-row height below the stars' position, and top.y, the height
    // left beneath that point, becomes the height of its text box.
    const Point top = panel->at(0.5, 0.8) - stars->at(0, 1);
    addLabel(*panel, cardDetail_.getString("desc"), verdana(17).boxed({panel->width() - 20, top.y}),
             {.at = top, .anchor = anchors::TOP});
}

void HandBookCard::selectTab(int level) {
    for (ControlButton* tab : levelTabs_) tab->setHighlighted(tab->getTag() == level);
    nameLabel_->setColor(CUTools::GetCardColor3B(level));

    // The changes go into a clone, so cardDetail_ keeps the card's own colour and the numbers of
    // every level for the next selection.
    Dictionary face = cardDetail_.clone().set("color", level);
    // Level 0 gives "a", so for level 2 "hp" is overwritten with "hp_c", and "atk" and "cost"
    // likewise.
    const std::string letter(1, static_cast<char>('a' + level));
    for (const char* number : {"hp", "atk", "cost"}) face.set(number, face.getInt(format("%s_%s", number, letter)));
    if (cardPicture_) cardPicture_->removeFromParent();
    cardPicture_ =
        place(*this, Card::createCard(face), {.at = onScreen(0.45, 0.45), .anchor = anchors::RIGHT, .scale = 0.92});
}

void HandBookCard::touchEnded(const Touch& touch) {
    const Point way = touch.getLocation() - touch.getStartLocation();
    // The longer axis counts, cut to a whole number: a move of 5.9 becomes 5 and is no swipe,
    // while 6 is one.
    const bool swiped = static_cast<int>(std::max(std::abs(way.x), std::abs(way.y))) > SWIPE_DISTANCE;
    const std::string icon = cardDetail_.getString("icon");
    if (swiped && hasBurst() && !icon.empty() && cardPicture_->containsWorldPoint(touch.getStartLocation())) {
        // The first character of the icon name gives way to "b", so "c12" would load b12.png. The
        // check for an empty name above matters, as substr(1) throws on an empty string.
        cardPicture_->setCard(format("Res/card/big/b%s.png", icon.substr(1)));
    }
}

void HandBookCard::sendcard() {
    CUWarning::create(tr("IS_SHOW", ""));
    Seams::shareCard(cardDetail_.getInt("id"));
}

}  // namespace tarnox
