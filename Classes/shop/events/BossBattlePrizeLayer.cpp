/*
 * Turns the boss/boss_reward reply into one scrolling list on a board. setupPrize builds the list
 * from the bottom up with a running height, so what is read last is placed first and each title
 * goes above its lines. That height ends as the list's size, which init needs to scroll to the
 * top.
 */
#include "shop/events/BossBattlePrizeLayer.h"

#include "engine/ui/ScrollView.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int BACK_PRIORITY = -20;
// Lies between the boss screen's buttons at -5 and this page's back button and list at -20 and
// -25; keep that order when changing one of them.
constexpr int TOUCH_PRIORITY = -10;
constexpr int LIST_PRIORITY = -25;
constexpr TextStyle TEXT = verdana(18);
constexpr std::string_view FEATHER = "Res/res/resource_ym.png";

int tierPoints(std::size_t tier) {
    return tier < std::size(BossBattlePrizeLayer::TIER_POINTS) ? BossBattlePrizeLayer::TIER_POINTS[tier] : 0;
}

}  // namespace

BossBattlePrizeLayer* BossBattlePrizeLayer::create(Dictionary data) {
    return make<BossBattlePrizeLayer>(std::move(data));
}

bool BossBattlePrizeLayer::init(Dictionary data) {
    reply_ = data;
    listenForTouches(TOUCH_PRIORITY, true);
    addSubPageBackground(*this);
    CUTools::backButton(this, {this, &BossBattlePrizeLayer::onBack}, BACK_PRIORITY);
    Sprite* board = addSprite(*this, "Res/intruder/emergency_bonus_board.png");
    board->setPosition(0.52 * board->width(), visibleSize().height - 0.52 * board->height());

    Node* prizes = setupPrize(*board);
    auto* view = ScrollView::create({0.8 * board->width(), 0.8 * board->height()}, prizes);
    view->setTouchPriority(LIST_PRIORITY);
    place(*this, view,
          {.at = Point(board->getPositionX() - 0.38 * board->width(), board->getPositionY() - 0.4 * board->height())});
    // Shows the top of the list first, whatever its length. With a board 500 high and a list of
    // 900 the offset is 450 - 900 - 60 = -510, so the list's top is at 390 in a view 400 high.
    view->setContentOffset({0, 0.9f * board->height() - prizes->height() - 60});
    return true;
}

Node* BossBattlePrizeLayer::getAngelPrize(const Dictionary& entry) {
    const std::vector<Dictionary> gains = entry.getRecords("gain");
    // Only the first gain counts; an entry without gains shows 0.
    const int feathers = gains.empty() ? 0 : gains.front().getInt("num");
    Node* item = makeBox({});
    Sprite* icon = addSprite(*item, FEATHER, {.anchor = anchors::BOTTOM_LEFT});
    Label* label = addLabel(*item, tr("Activity_angelFeathers", feathers), TEXT,
                            {.at = Point(2.5 * icon->width(), icon->height() / 2), .anchor = anchors::LEFT});
    // Set last, when the label's width is known. setupPrize spaces the final blow's rows by this
    // height.
    item->setContentSize({label->getPositionX() + label->width(), icon->height()});
    return item;
}

Node* BossBattlePrizeLayer::setupPrize(const Sprite& board) {
    Node* list = makeBox({});
    list->setAnchorPoint(anchors::BOTTOM_LEFT);
    float y = 0;

    const std::vector<Dictionary> blows = reply_.getRecords("blow_data");
    // Backward, so that the first entry ends on top. For three items of height h the centers are
    // at 0.5h, 1.7h and 2.9h, and y ends at 3.6h + 0.5h = 4.1h.
    for (int i = static_cast<int>(blows.size()) - 1, placed = 0; i >= 0; --i, ++placed) {
        Node* item = getAngelPrize(blows[i]);
        place(*list, item,
              {.at = Point(20, 0.5 * item->height() + 1.2 * item->height() * placed), .anchor = anchors::LEFT});
        y += 1.2f * item->height();
        // Room below the title, added once with the top row; an empty list adds none.
        if (i == 0) y += 0.5f * item->height();
    }

    // Both helpers hold y by reference and move it up, so the order of the calls below is the
    // page's order from bottom to top.
    const auto addTitle = [&](std::string_view key, float gapInTitles) {
        Label* title = addLabel(*list, tr(key), TEXT, {.at = Point(0, y), .anchor = anchors::LEFT});
        y += gapInTitles * title->height();
    };
    // Each prize line is its caption and its feathers, two lines high.
    const auto addTiers = [&](const std::vector<Dictionary>& entries, const auto& caption) {
        float lineHeight = 0;
        for (int i = static_cast<int>(entries.size()) - 1, placed = 0; i >= 0; --i, ++placed) {
            // The caption gets the entry's index in the reply, not its row: damage tiers find
            // their points by it, while ranking lines use the entry's own number.
            Label* label = makeLabel(caption(entries[i], i), TEXT);
            lineHeight = label->height();
            const float at = y + 2 * lineHeight * placed;
            place(*list, label, {.at = Point(60, at)});
            place(*list, getAngelPrize(entries[i]), {.at = Point(150, at), .anchor = anchors::LEFT});
        }
        y += 2 * lineHeight * entries.size();
    };

    addTitle("Activity_finalBlow", 2);
    addTiers(reply_.getRecords("hurt_data"),
             [](const Dictionary&, int tier) { return tr("Activity_point", tierPoints(tier)); });
    addTitle("Activity_damageAwards", 2);
    addTiers(reply_.getRecords("ranking_data"),
             [](const Dictionary& entry, int) { return tr("Activity_rank", entry.getInt("ranking")); });
    // The wider gap leaves room for the icon and the two hints beside it.
    addTitle("Activity_rankAwards", 4);

    const float titleHeight = makeLabel(tr("Activity_rankAwards"), TEXT)->height();
    Sprite* icon = addSprite(*list, "Res/intruder/emergency_reward_icon_type_a.png", {.at = Point(60, y)});
    const float hintX = icon->getPositionX() + 2.5 * icon->width();
    addLabel(*list, tr("Activity_angelFeathersCanSummon"), TEXT, {.at = Point(hintX, y + titleHeight)});
    addLabel(*list, tr("Activity_angelFeathersCard"), TEXT, {.at = Point(hintX, y - titleHeight)});
    Label* letsGo = addLabel(*list, tr("Activity_letsGo"), TEXT,
                             {.at = Point(0, icon->getPositionY() + icon->height()), .anchor = anchors::LEFT});
    // The label is anchored at half its height, so the other half is added to reach its top edge.
    y = letsGo->getPositionY() + letsGo->height() / 2;

    list->setContentSize({0.8 * board.width(), y});
    return list;
}

bool BossBattlePrizeLayer::touchBegan(const Touch&) {
    return true;
}

void BossBattlePrizeLayer::onBack() {
    // Keep this last: the page may be freed once its parent lets go of it.
    removeFromParent();
}

}  // namespace tarnox
