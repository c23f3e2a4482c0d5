/*
 * Builds list rows, each from a background set on which icons, texts and marks are hung as
 * children before the finished row is returned. Positions come in three units: points, fractions
 * of the row, and multiples of a child's own size. Text beside an icon takes its x from that icon,
 * so the icon has to be placed first. Everything is laid out once, and nothing moves again if a
 * label's text changes later. The tags and the corner marker set here are the handles left on a
 * row for finding its parts afterwards, so renumbering them affects whoever looks them up.
 */
#include <cmath>

#include "Helper/CUTools.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "widget/CUItem.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

using Text = CUItem::Text;
using std::to_string;

// Members are initialised in order, so a list with one picture fills both normal and selected:
// {STANDARD.selected} gives the type_a picture in either state, and selecting such a row does not
// change its background. The disabled picture stays empty unless a third name is given.
struct Backgrounds {
    Text normal;
    Text selected = normal;
    Text disabled{};
};

constexpr Backgrounds STANDARD{"Res/common/common_list_item_680_type_b.png",
                               "Res/common/common_list_item_680_type_a.png"};
// Reads STANDARD at compile time, so it has to stay below it. An opponent row looks like a
// standard one until it is disabled.
constexpr Backgrounds OPPONENT{STANDARD.normal, STANDARD.selected, "Res/common/list_item_680_type_loser.png"};
constexpr Backgrounds GIFT{"Res/common/level_gift_item_a.png", "Res/common/level_gift_item_b.png"};
constexpr Backgrounds RANKING{"Res/arena/arena_ranking_list_bg.png", "Res/arena/arena_ranking_list_self.png"};
constexpr Backgrounds MAIL{"Res/common/common_list_item_mail_entry_type_a.png",
                           "Res/common/common_list_item_mail_entry_type_b.png"};

// Stands in when createCommon gets a null icon or a deck row gets no icon name, and fills the
// disabled deck slot.
constexpr Text DEFAULT_AVATAR = "Res/common/common_default_avatar.png";
constexpr Text NEW_CORNER = "Res/common/common_list_item_conner_new.png";

constexpr TextStyle TITLE = verdana(24, palette::LIGHT_BLUE);
constexpr TextStyle DETAIL = verdana(20, palette::LIGHT_BLUE);
constexpr TextStyle CAPTION = verdana(20, palette::GREY);
constexpr TextStyle WHITE_TITLE = verdana(24);
constexpr TextStyle WHITE_DETAIL = verdana(20);

// Where an icon's centre lies, in widths and heights of the icon itself.
constexpr Point STANDARD_ICON{1.42, 0.85};
// These spots grow with the icon and not with the row: an icon of 100 by 100 points gets its
// centre at (103, 110), one of 80 by 80 at (82.4, 88).
constexpr Point GIFT_ICON{1.03, 1.1};
constexpr Point RANKING_ICON{1.8, 0.7};
constexpr Point DRAWN_CARD_ICON{0.66, 0.7};

// Given as both evolution and stars, this marks a friend's icon name as a plain image path.
constexpr int NO_CARD = -1;
// Minus one and not zero, because a contribution of 0 is a real value that the member row prints.
constexpr int NO_CONTRIBUTION = -1;
// The one state the achievement row tells apart; other values are drawn by progress alone.
constexpr int STATE_COLLECTED = 3;
constexpr int PODIUM_RANKS = 3;

CUItem* makeRow(const Backgrounds& images) {
    return make<CUItem>(images.normal, images.selected, images.disabled);
}

// The icon's own size is read to find its spot, so it must not be null and must have its final
// picture already. It is returned so that besideIcon can measure from it.
Node* addIcon(Node& row, Node* icon, Point spot = STANDARD_ICON, std::optional<int> tag = {}) {
    return place(row, icon, {.at = icon->at(spot.x, spot.y), .tag = tag});
}

/// The x that lies this many icon widths right of the icon's centre.
double besideIcon(const Node& icon, double widths = 0.7) {
    // Half a width reaches the icon's right edge, so the default leaves a gap of 0.2 widths. An
    // icon 100 points wide with its centre at x 142 gives 212.
    return icon.getPositionX() + widths * icon.width();
}

/// A text that starts at `x` points and at this fraction of the row's height.
Label* addText(Node& row, Text text, const TextStyle& style, double x, double heightFraction,
               std::optional<int> tag = {}) {
    return addLabel(row, text, style,
                    {.at = Point{x, heightFraction * row.height()}, .anchor = anchors::LEFT, .tag = tag});
}

/// A text that ends at these fractions of the row's size.
Label* addRightText(Node& row, Text text, const TextStyle& style, double x, double y) {
    // The label goes in at x 0 first because its width is known only once it exists, then moves
    // left by that width. With an end at x 612 and a label of 100 points it starts at 512. The
    // anchor stays on the left, so a longer text set later grows to the right, past the intended
    // end.
    Label* label = addText(row, text, style, 0, y);
    label->setPositionX(row.at(x, y).x - label->width());
    return label;
}

// Both labels are handed back because some callers tag them, and the friend row moves the title to
// make room for a mark.
struct TitleBlock {
    Label* title;
    Label* subtitle;
};

TitleBlock addTitleBlock(Node& row, double x, Text title, Text subtitle) {
    return {addText(row, title, TITLE, x, 0.55), addText(row, subtitle, DETAIL, x, 0.3)};
}

// Only when both numbers are NO_CARD is the name loaded as an image; a single -1 still goes to
// GetIcon.
Node* friendIcon(Text iconName, int evolution, int stars) {
    if (evolution == NO_CARD && stars == NO_CARD) return Sprite::create(iconName);
    return CUTools::GetIcon(iconName, evolution, stars);
}

/// Puts the mark in front of a friend's name, which makes room for it.
void addIntimacy(Node& row, Label& name, int intimacy, double x) {
    // Three cases: 1 draws the lit mark and turns the name yellow, 0 draws the grey mark, and
    // other values leave the name untouched with no mark.
    if (intimacy != 0 && intimacy != 1) return;
    const Text image = intimacy ? "Res/res/intimate_icon.png" : "Res/res/intimate_icon_disabled.png";
    // Takes its height from the name, so the name must already be in place. The name then moves
    // right by 1.2 mark widths, 36 points for a mark of 30.
    const Sprite* mark = addSprite(row, image, {.at = Point{x, name.getPositionY()}});
    name.setPositionX(name.getPositionX() + 1.2f * mark->width());
    if (intimacy) name.setColor(palette::YELLOW);
}

CUItem* makeRankingRow(Node* icon, Text name, Text subtitle, int rank) {
    CUItem* row = makeRow(RANKING);
    const double left = besideIcon(*addIcon(*row, icon, RANKING_ICON));
    addText(*row, name, TITLE, left, 0.7);
    addText(*row, subtitle, CAPTION, left, 0.3);

    // Ranks 1 to 3 have a badge picture of their own and the rest share number 4: rank 2 gives 2,
    // while rank 7 and rank 0 both give 4. The figure printed on it is still the true rank.
    const int badge = rank >= 1 && rank <= PODIUM_RANKS ? rank : PODIUM_RANKS + 1;
    addSprite(*row, format("Res/arena/ranking_bg_%i.png", badge), {.at = row->at(0.16, 0.5), .anchor = anchors::RIGHT});
    addLabel(*row, to_string(rank), WHITE_TITLE, {.at = row->at(0.1, 0.55)});
    return row;
}

CUItem* makePointsRow(Node* icon, Text name, int level, Text pointsKey, int points, int rank) {
    CUItem* row = makeRankingRow(icon, name, tr("Widget_level", level), rank);
    // Caption and number form one label, so the number follows directly whatever the length of the
    // translated caption.
    addText(*row, tr(pointsKey) + to_string(points), DETAIL, 0.75 * row->width(), 0.7);
    return row;
}

CUItem* makeBanner(const Backgrounds& images, Text title, Text subtitle) {
    CUItem* row = makeRow(images);
    addText(*row, title, WHITE_TITLE, 0.08 * row->width(), 0.72);
    addText(*row, subtitle, WHITE_DETAIL, 0.08 * row->width(), 0.42);
    return row;
}

CUItem* makeCardOffer(Node* icon, Text title, Text subtitle, Text currencyIcon, int amount) {
    // The tag is set up front because createCommon takes no tag and returns only the row. The icon
    // must therefore not be null, since createCommon's fallback picture comes after this line.
    icon->setTag(CUItem::TAG_CARD_ICON);
    CUItem* row = CUItem::createCommon(icon, title, subtitle);
    // Without a currency icon the amount is not shown either.
    if (currencyIcon.empty()) return row;
    addSprite(*row, currencyIcon, {.at = row->at(0.79, 0.42), .scale = 0.6, .tag = CUItem::TAG_CURRENCY});
    addText(*row, to_string(amount), TITLE, 0.807 * row->width(), 0.42);
    return row;
}

/// The bar slides out from the left, so that its rounded right end always shows.
void addAchievementBar(Node& row, Point at, Text image, float done) {
    const Sprite* container = addSprite(row, "Res/honor/honor_progress_bar_container.png", {.at = at});
    ProgressTimer* bar = ProgressTimer::create(image, ProgressTimer::Type::Bar);
    // With the midpoint at the right and change along x only, a partly filled bar shows its right
    // part. For a bar of 200 points at 0.4, the right 80 points show, and moving the whole bar
    // left by 0.6 of its width, 120 points, brings them to the container's left end.
    bar->setMidpoint(anchors::BOTTOM_RIGHT);
    bar->setBarChangeRate({1, 0});
    // Cut down to a whole percent instead of rounded, so an unfinished goal does not read as full:
    // 0.995 gives 99.
    bar->setPercentage(std::trunc(done * 100));
    // The anchor lies left of the bar's own edge, which pushes the bar right by 0.03 of its width,
    // 6 points for a bar of 200.
    place(row, bar, {.at = leftOf(*container, bar->width() * (1 - done)), .anchor = Point{-0.03, 0.5}});
}

}  // namespace

// ---- General rows ----

CUItem* CUItem::createCommon(Node* iconNode, Text title, Text subtitle) {
    CUItem* row = makeRow(STANDARD);
    // The nesting sets the order: addIcon places the icon, besideIcon then reads its position, and
    // the text starts there. A null icon is replaced before that, so callers may pass none.
    addTitleBlock(*row, besideIcon(*addIcon(*row, iconNode ? iconNode : Sprite::create(DEFAULT_AVATAR))), title,
                  subtitle);
    return row;
}

CUItem* CUItem::createPropsItem(Text iconImage, Text title, Text subtitle) {
    return createCommon(Sprite::create(iconImage), title, subtitle);
}

CUItem* CUItem::createHelpItem(Text iconImage, Text title, Text subtitle) {
    CUItem* row = makeRow({STANDARD.selected});
    addIcon(*row, Sprite::create(iconImage));
    // A fixed start at 0.3 of the row, not one beside the icon, keeps the texts of several rows
    // aligned when their icons differ in width.
    addTitleBlock(*row, 0.3 * row->width(), title, subtitle);
    return row;
}

CUItem* CUItem::createSetItem(Text iconImage, Text title, Text subtitle) {
    CUItem* row = makeRow({"Res/common/common_list_item_720_type_a.png"});
    addIcon(*row, Sprite::create(iconImage));
    addTitleBlock(*row, 0.3 * row->width(), title, subtitle).title->setTag(TAG_TITLE);
    // The toggle is kept in the same member that other rows use for a corner or focus mark, so
    // what cornerMarker_ points to depends on the factory that built the row.
    Sprite* toggle = row->cornerMarker_ = addSprite(*row, "Res/system/system_btn_off.png");
    // Set after creation because the inset is measured in the toggle's own width. In a row of 700
    // points, a toggle 80 wide gets its centre at 700 - 120 = 580.
    toggle->setPosition(row->at(1, 0.4) - toggle->at(1.5, 0));
    return row;
}

CUItem* CUItem::createMailItem(Text iconImage, Text title, Text name, Text time) {
    CUItem* row = makeRow(MAIL);
    Sprite* icon = addSprite(*row, iconImage);
    icon->setPosition(icon->width(), row->center().y);

    // The tags run on in the order of creation: title TAG_TITLE, opponent caption +1, name +2,
    // time caption +3, time +4. A field added between the others shifts the tags of those after
    // it.
    int tag = TAG_TITLE;
    addText(*row, title, TITLE, 0.15 * row->width(), 0.75, tag++);
    const auto addField = [&](Text captionKey, Text value, double x) {
        Label* caption = addText(*row, tr(captionKey), DETAIL, x * row->width(), 0.35, tag++);
        addLabelAfter(*caption, value, DETAIL)->setTag(tag++);
    };
    addField("Widget_opponent", name, 0.15);
    addField("Widget_mail_time", time, 0.5);

    row->cornerMarker_ = addSprite(*row, NEW_CORNER, {.at = row->at(1, 1), .anchor = anchors::TOP_RIGHT});
    return row;
}

CUItem* CUItem::createAchievementItem(Text iconImage, int frameLevel, int state, Text title, Text description,
                                      int progress, int goal, int reward) {
    CUItem* row = makeRow({"Res/common/common_list_item_honor.png"});
    // Frame and icon share one spot, and the frame is added first so that the icon lies on top of
    // it.
    addSprite(*row, format("Res/honor/honor_frame_%i.png", frameLevel), {.at = row->at(0.155, 0.5)});
    addSprite(*row, iconImage, {.at = row->at(0.155, 0.5)});
    addText(*row, title, TITLE, 0.24 * row->width(), 0.66, TAG_TITLE);
    addText(*row, description, CAPTION, 0.24 * row->width(), 0.4);

    const Point barCenter = row->at(0.74, 0.65);
    const bool reached = progress >= goal;
    // Needs both conditions: a collected state with progress short of the goal still gets the open
    // layout. A collected row ends here with a full bar and has no diamond, count or reward.
    if (reached && state == STATE_COLLECTED) {
        addAchievementBar(*row, barCenter, "Res/honor/honor_progress_bar_type_b.png", 1);
        return row;
    }

    Sprite* slot = addSprite(*row, "Res/honor/honor_diamond_slot.png");
    slot->setPosition(row->at(1, 0.55) - slot->at(1, 0));
    // The division runs only when 0 < progress < goal, so a goal of zero never becomes a divisor.
    // 30 of 120 gives 0.25, and progress beyond the goal gives 1, which keeps the bar inside its
    // container.
    const float done = reached ? 1 : progress <= 0 ? 0 : static_cast<float>(progress) / static_cast<float>(goal);
    addAchievementBar(*row, barCenter, "Res/honor/honor_progress_bar_type_a.png", done);
    addSprite(*row, reached ? "Res/honor/honor_diamond_type_b.png" : "Res/honor/honor_diamond_type_a.png",
              {.at = row->at(0.91, 0.66)});
    // Prints the raw numbers, so 150 of 120 reads 150/120 above a bar that stops at full.
    addLabel(*row, format("%i/%i", progress, goal), WHITE_DETAIL, {.at = barCenter});
    addLabel(*row, to_string(reward), WHITE_DETAIL, {.at = row->at(0.91, 0.35)});
    return row;
}

CUItem* CUItem::createPacks(Text title, Text subtitle, bool opened, const std::vector<Node*>& icons, int buttonTag) {
    CUItem* row = makeRow(GIFT);
    row->buttonTag_ = buttonTag;
    const Text boxImage = opened ? "Res/item/level_gift_box_b.png" : "Res/item/level_gift_box_a.png";
    const Node* box = addIcon(*row, Sprite::create(boxImage), GIFT_ICON);
    addLabel(*row, title, WHITE_TITLE, {.at = row->at(0.5, 0.85), .tag = TAG_TITLE});
    if (!subtitle.empty()) {
        // Hangs 0.65 box widths below the centre of the box, so the box has to be placed before
        // it.
        addLabel(*row, subtitle, WHITE_DETAIL, {.at = box->getPosition() - Point{0, 0.65 * box->width()}});
    }
    int index = 0;
    for (Node* icon : icons) {
        // Null entries are skipped before the index moves on, so they leave no gap in positions or
        // tags: {A, null, B} puts B second with TAG_FIRST_GIFT + 1.
        if (!icon) continue;
        // Each step is 1.2 times the icon's own width, so the spacing is even only for icons of
        // one width.
        place(*row, icon, {.at = row->at(0.315, 0.4) + icon->at(1.2 * index, 0), .tag = TAG_FIRST_GIFT + index});
        ++index;
    }
    return row;
}

// ---- Decks ----

CUItem* CUItem::createCardItemNormal(Text iconName, int evolution, int stars, Text title, Text skillName) {
    CUItem* row = makeRow(STANDARD);
    addIcon(*row, iconName.empty() ? Sprite::create(DEFAULT_AVATAR) : CUTools::GetIcon(iconName, evolution, stars));
    addText(*row, title, TITLE, 0.3 * row->width(), 0.55);
    // The caption is left out together with the name, so a card without a skill shows no lone
    // caption.
    if (!skillName.empty()) {
        addLabelAfter(*addText(*row, tr("Widget_skill"), CAPTION, 0.3 * row->width(), 0.3), skillName, DETAIL);
    }
    // Made hidden and kept in the member, so that showing the focus later needs no new sprite.
    Sprite* focus = row->cornerMarker_ =
        addSprite(*row, "Res/common/common_list_item_conner_focus.png", {.visible = false});
    focus->setPosition(row->at(1, 0.48) - focus->at(1.25, 0));
    return row;
}

CUItem* CUItem::createCardItemDisabled(int openLevel) {
    CUItem* row = makeRow({STANDARD.normal});
    addIcon(*row, Sprite::create(DEFAULT_AVATAR));
    // Level 0 means a free slot: it shows just the avatar and returns before touches are switched
    // off. Only a slot with an opening level gets the lock and stops reacting.
    if (openLevel == 0) return row;
    const Sprite* lock = addSprite(*row, "Res/common/common_btn_locked.png", {.at = row->at(0.7, 0.45), .scale = 0.5});
    addText(*row, tr("Widget_skill_open_level", openLevel), WHITE_DETAIL, besideIcon(*lock, 0.5), 0.45);
    row->setTouchEnabled(false);
    return row;
}

// ---- Players ----

CUItem* CUItem::createMemberItem(Text name, Text iconPath, int level, Text lastLogin, Text roleText, int contribution,
                                 Node* extraNode) {
    CUItem* row = makeRow(GIFT);
    const double left = 0.23 * row->width();
    addIcon(*row, Sprite::create(iconPath), GIFT_ICON);
    addLabel(*row, name, WHITE_TITLE, {.at = row->at(0.55, 0.85), .tag = TAG_TITLE});
    addText(*row, tr("System_level", level), WHITE_TITLE, left, 0.51);
    if (!roleText.empty()) addText(*row, roleText, WHITE_TITLE, 0.35 * row->width(), 0.51);
    if (!lastLogin.empty()) addRightText(*row, tr("Item_last_login", lastLogin), WHITE_TITLE, 0.92, 0.51);
    if (contribution != NO_CONTRIBUTION)
        addText(*row, tr("Item_contribution_sum", contribution), WHITE_TITLE, left, 0.31);
    if (extraNode) {
        // The anchor is forced to the centre, so the offset of half a size left and up puts the
        // node's bottom right corner on (0.92, 0.15) of the row. A node of 100 by 40 has its
        // centre 50 points left of that point and 20 above it.
        place(*row, extraNode, {.at = row->at(0.92, 0.15) + extraNode->at(-0.5, 0.5), .anchor = anchors::CENTER});
    }
    return row;
}

CUItem* CUItem::createFriendsItem(Text iconName, int evolution, int stars, Text title, Text rightLine, Text leftLine,
                                  int intimacy) {
    CUItem* row = makeRow(STANDARD);
    const Node* icon = addIcon(*row, friendIcon(iconName, evolution, stars));
    // The left line becomes the subtitle below the name, although it comes after the right line in
    // the parameters.
    Label* name = addTitleBlock(*row, besideIcon(*icon, 0.6), title, leftLine).title;
    addText(*row, rightLine, DETAIL, 0.42 * row->width(), 0.3);
    // Comes after the title block, since the mark reads the name's position and then moves the
    // name.
    addIntimacy(*row, *name, intimacy, besideIcon(*icon));
    return row;
}

CUItem* CUItem::createFriendsGift(Text iconName, int evolution, int stars, Text name, Text subtitle, int intimacy,
                                  const std::vector<Node*>& icons, int buttonTag) {
    CUItem* row = makeRow(GIFT);
    row->buttonTag_ = buttonTag;
    const Node* portrait = addIcon(*row, friendIcon(iconName, evolution, stars), GIFT_ICON);
    const double left = besideIcon(*portrait, 0.65);
    addIntimacy(*row, *addText(*row, name, WHITE_TITLE, left, 0.55), intimacy, besideIcon(*portrait, 0.8));
    if (!subtitle.empty()) addText(*row, subtitle, WHITE_DETAIL, left, 0.35);
    int index = 0;
    for (Node* icon : icons) {
        if (!icon) continue;
        // Icons fill from right to left. With a width of 60, their right edges lie at 0.9 of the
        // row, then 66 and 132 points further left. The spot uses the index before the tag below
        // advances it.
        const Point at = row->at(0.9, 0.4) - icon->at(1.1 * index, 0);
        place(*row, icon, {.at = at, .anchor = anchors::RIGHT, .tag = TAG_FIRST_GIFT + index++});
    }
    return row;
}

CUItem* CUItem::createArenaItemNormal(Text iconName, int evolution, int stars, Text name, Text secondLine, Text image,
                                      int level) {
    CUItem* row = makeRow(OPPONENT);
    const Node* icon = addIcon(*row, CUTools::GetIcon(iconName, evolution, stars));
    const TitleBlock block = addTitleBlock(*row, besideIcon(*icon), name, secondLine);
    // Name, second line and level get three tags in a row, so each can be found again separately.
    block.title->setTag(TAG_TITLE);
    block.subtitle->setTag(TAG_TITLE + 1);
    addText(*row, tr("Widget_level", level), DETAIL, 0.75 * row->width(), 0.55, TAG_TITLE + 2);
    if (!image.empty()) addSprite(*row, image, {.at = row->at(0.75, 0.4), .anchor = anchors::RIGHT});
    return row;
}

CUItem* CUItem::createArenaItemOnlineRank(Text iconName, int evolution, int stars, Text name, Text subtitle, int rank) {
    return makeRankingRow(CUTools::GetIcon(iconName, evolution, stars), name, subtitle, rank);
}

CUItem* CUItem::createArenaItemIntegralRank(Text iconName, int evolution, int stars, Text name, int level, int points,
                                            int rank) {
    return makePointsRow(CUTools::GetIcon(iconName, evolution, stars), name, level, "Widget_score_point", points, rank);
}

// Differs from the integral rank row only in the caption key before the points.
CUItem* CUItem::createArenaItemChampionRank(Text iconName, int evolution, int stars, Text name, int level, int points,
                                            int rank) {
    return makePointsRow(CUTools::GetIcon(iconName, evolution, stars), name, level, "Widget_conquer_point", points,
                         rank);
}

// ---- Offers ----

CUItem* CUItem::createMallItem(Text background, Text selectedBackground, Text title, Text subtitle, Text priceText,
                               Color color) {
    CUItem* row = makeBanner({background, selectedBackground}, title, subtitle);
    addRightText(*row, priceText, verdana(20, color), 0.95, 0.7);
    return row;
}

CUItem* CUItem::createMallItem(Text background, Text selectedBackground, Text title, Text subtitle, Text priceText,
                               Text currencyIcon, int amount) {
    // A price text wins over the currency: the icon and amount appear only when the text is empty
    // and an icon is named. The colour as last argument selects the text overload, so this call
    // does not come back here.
    if (!priceText.empty() || currencyIcon.empty()) {
        return createMallItem(background, selectedBackground, title, subtitle, priceText, palette::GREEN);
    }
    CUItem* row = makeBanner({background, selectedBackground}, title, subtitle);
    const Sprite* currency = addSprite(*row, currencyIcon, {.at = row->at(0.85, 0.7)});
    addText(*row, to_string(amount), WHITE_TITLE, besideIcon(*currency, 0.6), 0.7);
    return row;
}

CUItem* CUItem::createMallItem(Text iconName, int evolution, int stars, Text cardName, int attack, int hp, int cost,
                               Text extraImage, bool isNew) {
    CUItem* row = makeRow({"Res/mall/list_card_result.png"});
    const double left = besideIcon(*addIcon(*row, CUTools::GetIcon(iconName, evolution, stars), DRAWN_CARD_ICON));
    addText(*row, cardName, TITLE, left, 0.65);

    const double w = row->width();
    // Takes x in points, not in fractions, because the first caption starts beside the icon while
    // the others start at shares of the row.
    const auto addStat = [&](Text captionKey, double captionX, int value, double valueX) {
        addText(*row, tr(captionKey), helveticaBold(20, palette::GREY), captionX, 0.26);
        addText(*row, to_string(value), helveticaBold(20, palette::LIGHT_BLUE), valueX, 0.26);
    };
    addStat("Widget_attack", left, attack, 0.3 * w);
    addStat("Widget_hp", 0.4 * w, hp, 0.465 * w);
    addStat("Widget_cost", 0.58 * w, cost, 0.68 * w);

    if (!extraImage.empty()) addSprite(*row, extraImage, {.at = row->at(0.85, 0.45)});
    if (isNew) {
        Sprite* corner = row->cornerMarker_ = addSprite(*row, NEW_CORNER);
        // The centre lies 0.4 marker widths inside the right edge, so a marker 50 wide reaches 5
        // points past the row.
        corner->setPosition(row->at(1, 0.55) - corner->at(0.4, 0));
    }
    return row;
}

CUItem* CUItem::createMallItem(Text iconName, int evolution, int stars, Text title, Text subtitle, Text currencyIcon,
                               int amount) {
    return makeCardOffer(CUTools::GetIcon(iconName, evolution, stars), title, subtitle, currencyIcon, amount);
}

CUItem* CUItem::createMallPiecesItem(Text iconName, int evolution, int stars, Text title, Text subtitle,
                                     Text currencyIcon, int amount) {
    // The same offer as for a whole card, with only the icon coming from another maker.
    return makeCardOffer(CUTools::GetPiecesIcon(iconName, evolution, stars, 0), title, subtitle, currencyIcon, amount);
}

CUItem* CUItem::createMallItem(Text iconImage, Text title, Text subtitle, Text currencyIcon, int price, int count,
                               int limit) {
    CUItem* row = createPropsItem(iconImage, title, subtitle);
    if (!currencyIcon.empty()) {
        addText(*row, to_string(price), TITLE, 0.862 * row->width(), 0.45);
        addSprite(*row, currencyIcon, {.at = row->at(0.85, 0.45), .scale = 0.6});
    }
    // A limit of 0 leaves the line out. Otherwise a count of 0 turns it red and other counts
    // green: 0 with limit 3 is red, 2 with limit 3 is green.
    if (limit != 0) {
        const TextStyle style = verdana(20, count != 0 ? palette::GREEN : palette::RED);
        addLabel(*row, tr("Widget_buy_times", count, limit), style, {.at = row->at(0.75, 0.55)});
    }
    return row;
}

CUItem* CUItem::createMallItem(Text iconImage, Text title, Text subtitle, Text rightText) {
    CUItem* row = makeRow(STANDARD);
    const TitleBlock block =
        addTitleBlock(*row, besideIcon(*addIcon(*row, Sprite::create(iconImage))), title, subtitle);
    block.title->setTag(TAG_OFFER_TITLE);
    block.subtitle->setTag(TAG_OFFER_SUBTITLE);
    // Its start was worked out from the width of this text, so a new price set through the tag
    // keeps the left edge and not the right one.
    addRightText(*row, rightText, TITLE, 0.9, 0.55)->setTag(TAG_OFFER_PRICE);
    return row;
}

}  // namespace tarnox
