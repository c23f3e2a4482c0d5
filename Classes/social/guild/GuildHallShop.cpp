// The shop tab of the guild hall: wares for guild badges, which the player may refresh for diamonds.

#include <algorithm>

#include "Helper/Seams.h"
#include "social/guild/GuildHallLayer.h"
#include "widget/CUItem.h"
#include "widget/ControlBtnNoSwallow.h"
#include "widget/Information.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int CARD_DETAIL_PRIORITY = -25;
constexpr int CARD_DETAIL_Z = 100;
constexpr int CARD_ICON_PRIORITY = -21;
// The kinds of ware, as the `type` of a shop entry gives them. Both kinds of pieces share one
// layout.
constexpr int WHOLE_CARD = 1;
constexpr int PIECES_A = 0;
constexpr int PIECES_B = 2;
const Size QUESTION_BOX{400, 150};
constexpr float LINE_STEP = 1.5f;

/// One line of the refresh question: a text, and after it a diamond and an amount if there is one.
void addQuestionLine(Node& box, std::string_view text, std::optional<int> diamonds, float y) {
    Label* label = addLabel(box, text, verdana(24), {.at = Point(box.width() / 2, y)});
    if (!diamonds) return;
    Sprite* diamond = addSprite(box, "Res/res/resource_diamond.png", {.at = rightOf(*label, 4), .scale = 0.5});
    // The diamond was placed by a point just right of the text, so its left edge has to sit there;
    // anchored by its middle it would reach back over the text.
    diamond->setAnchorPoint(anchors::LEFT);
    Label* amount = addLabelAfter(*diamond, format("%d", *diamonds), verdana(24, palette::YELLOW), 4);
    // The line is centred as a whole.
    const float shift = (amount->boundingBox().maxX() - label->boundingBox().minX() - label->width()) / 2;
    // With a text 100 wide and another 60 of gaps, diamond and amount after it, the shift is (160
    // - 100) / 2 = 30. The line then reaches 80 to either side of the middle instead of 50 to the
    // left and 110 to the right.
    for (Node* part : {static_cast<Node*>(label), static_cast<Node*>(diamond), static_cast<Node*>(amount)}) {
        part->setPositionX(part->getPositionX() - shift);
    }
}

}  // namespace

void GuildHallLayer::requestShop() {
    // The first load and the paid refresh share one callback, so both replies are read for `user`
    // and `shop`.
    NetConnect::requestLoading(this, &GuildHallLayer::refreshCompletedCallback, apiRequest("guildShop", "shop_list"));
}

void GuildHallLayer::refreshCompletedCallback(Dictionary reply) {
    // Kept beyond this reply, because refreshBtnClicked takes the refreshes left, their price and
    // the player's diamonds from it.
    shopUser_ = reply.getDictionary("user");
    const int refreshes = shopUser_.getInt("refresh_num");
    refreshBadge_->setNumber(refreshes);
    refreshBadge_->setVisible(refreshes != 0);

    // `selected_` holds a reference of its own, so clearing the rows does not end the selection;
    // that takes the separate step below.
    shopRows_.clear();
    for (const Dictionary& entry : reply.getRecords("shop")) {
        if (CUItem* row = makeShopRow(entry)) shopRows_.emplace_back(row);
    }
    // New wares: what was chosen is gone.
    forgetSelection();
    showRows();
}

CUItem* GuildHallLayer::makeShopRow(const Dictionary& entry) {
    const int type = entry.getInt("type");
    // A kind of ware that this client does not know has no layout, and is left out.
    if (type != WHOLE_CARD && type != PIECES_A && type != PIECES_B) return nullptr;
    using Maker = CUItem* (*)(CUItem::Text, int, int, CUItem::Text, CUItem::Text, CUItem::Text, int);
    // Type 1 gets the layout of a whole card, types 0 and 2 that of pieces. Both makers have the
    // same signature, so the arguments are written once for either.
    const Maker make = type == WHOLE_CARD ? static_cast<Maker>(&CUItem::createMallItem) : &CUItem::createMallPiecesItem;
    CUItem* row = make(entry.getString("icon"), 0, entry.getInt("quality"), entry.getString("name"),
                       entry.getString("desc"), "Res/res/resource_jh.png", entry.getInt("price"));
    // The row was made with another currency's picture; wares here cost guild badges, so it is
    // swapped where the layout has one.
    if (auto* currency = row->getChildByTag<Sprite>(CUItem::TAG_CURRENCY))
        currency->setImage("Res/res/resource_badge.png");
    // The tag is the entry's identity from here on: buyBtnClicked sends it as `shop_id`, and
    // buyCompletedCallback finds the row to remove by it.
    row->setTag(entry.getInt("id"));
    row->setDelegate(this);
    row->setUserData(entry);

    if (Node* icon = row->getChildByTag(CUItem::TAG_CARD_ICON)) {
        ControlBtnNoSwallow* button =
            ControlBtnNoSwallow::create("Res/race/race-0.png", {this, &GuildHallLayer::cardIconClicked}, Zoom::Off);
        // The button's own picture is not meant to be seen. It is stretched to the size of the
        // icon and made fully transparent, so that the icon shows while a tap on it opens the
        // card.
        button->setContentSize(icon->getContentSize());
        button->setOpacity(0);
        button->setTouchPriority(CARD_ICON_PRIORITY);
        button->setUserData(entry.getDictionary("card"));
        place(*icon, button, {.at = icon->center()});
    }
    return row;
}

void GuildHallLayer::refreshBtnClicked() {
    if (shopUser_.getInt("refresh_num") == 0) return CUWarning::create(tr("Guild_no_refresh"));
    Node* box = makeBox(QUESTION_BOX);
    // A throwaway label measures the font. If it is 24 high, a line takes 36, and in the box of
    // 150 the three lines are centred at 132, 96 and 60.
    const float line = makeLabel("0", verdana(24))->height() * LINE_STEP;
    const float top = box->height() - line / 2;
    addQuestionLine(*box, tr("string_isSure"), shopUser_.getInt("refresh_diamond"), top);
    addQuestionLine(*box, tr("Guild_toRefresh"), std::nullopt, top - line);
    addQuestionLine(*box, tr("Guild_surplus"), shopUser_.getInt("diamond"), top - 2 * line);
    CUPopupLayer::create(tr("string_confirmBuy"), box, {this, &GuildHallLayer::refreshConfirm});
}

void GuildHallLayer::refreshConfirm(bool confirmed) {
    if (!confirmed) return;
    // The answer takes the same path as the first load, so the wares, the badge and the stored
    // diamonds are renewed together.
    NetConnect::requestLoading(this, &GuildHallLayer::refreshCompletedCallback,
                               apiRequest("guildShop", "manually_refresh"));
}

void GuildHallLayer::buyBtnClicked() {
    // `selected_` serves the member tab too. Without the check of the tab, the tag of a member's
    // row could be sent as a shop entry.
    if (!selected_ || tab_ != SHOP_TAB) return CUWarning::create(tr("string_pleaseSelect"));
    // Copied now, since another row may be selected by the time the reply comes.
    const int entryId = selected_->getTag();
    NetConnect::requestLoading(
        this, [this, entryId](Dictionary reply) { buyCompletedCallback(entryId, reply); },
        apiRequest("guildShop", "exchange_goods", {{"shop_id", entryId}}));
}

void GuildHallLayer::buyCompletedCallback(int entryId, Dictionary reply) {
    showContribution(reply.getDictionary("user").getInt("devote"));
    // The entry that was bought, even if the wares were refreshed meanwhile.
    std::erase_if(shopRows_, [entryId](const Ref<CUItem>& row) { return row->getTag() == entryId; });
    // This also drops a choice made while the purchase was under way, not just the row that was
    // bought.
    forgetSelection();
    showRows();
}

void GuildHallLayer::cardIconClicked(Node* button) {
    cardIconTapped_ = true;
    // The card's record travels on the button, where makeShopRow put it, so the row need not be
    // looked up.
    Seams::showCardOver(button->getUserData<Dictionary>(), CARD_DETAIL_PRIORITY, CARD_DETAIL_Z);
}

}  // namespace tarnox
