/*
 * Lists the opponents from a server reply and sends the fight against the selected one, either
 * played in a battle scene or settled at once and shown as a report. In normal mode the layer lies
 * over the relic's detail and returns to it after a battle. In revenge mode it is a screen of its
 * own, which leaves after a win. The reply it holds supplies the rows, the piece and the cost, and
 * a refresh replaces it as a whole.
 */
#include "adventure/snatch/SnatchHolyLayer.h"

#include <algorithm>

#include "adventure/snatch/SnatchLayer.h"
#include "adventure/snatch/SnatchScene.h"
#include "battle/BattleReport.h"
#include "battle/BattleScene.h"
#include "engine/base/Numbers.h"
#include "widget/BottomBar.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"
#include "widget/LevelLayer.h"
#include "widget/LockNode.h"
#include "widget/RowList.h"
#include "widget/SideButtons.h"

namespace tarnox {
namespace {

constexpr int BOTTOM_BAR_Z = 1;
constexpr int VERSUS_REPORT = 2;
constexpr int DEFAULT_COST = 2;

/// The "tips" of a revenge that cannot be fought as asked.
enum Tip { NO_PIECES = 0, ANOTHER_PIECE = 1 };

// Returns the topmost ancestor, or the node itself when it has no parent; null stays null.
Node* sceneOf(Node* node) {
    while (node && node->getParent()) node = node->getParent();
    return node;
}

// Looks only at the scene's direct children, so a level layer nested deeper would not be found.
bool showsNewLevel(const Node& scene) {
    return std::ranges::any_of(
        scene.getChildren(), [](const auto& child) { return dynamic_cast<const LevelLayer*>(child.get()) != nullptr; });
}

}  // namespace

SnatchHolyLayer* SnatchHolyLayer::create(Dictionary reply) {
    return make<SnatchHolyLayer>(reply);
}

Scene* SnatchHolyLayer::scene(Dictionary reply, int mode, Node* owner) {
    SnatchHolyLayer* layer = create(reply);
    // create() has already run init() in normal mode, so the mode is set afterwards; any value
    // other than REVENGE counts as NORMAL.
    layer->mode_ = mode == REVENGE ? REVENGE : NORMAL;
    layer->owner_ = owner;
    layer->displayCntent(mode);
    return Scene::create(layer);
}

bool SnatchHolyLayer::init(Dictionary reply) {
    reply_ = reply;
    Notifications::observe("BATTLE_CALLBACK", {this, &SnatchHolyLayer::pieceHolyBattleNotification});
    // While a new level is shown the screen may not leave, so the end of that layer is another
    // moment to try.
    Notifications::observe("LEVELLAYER_DEL", {this, &SnatchHolyLayer::leaveWhenOnTop});
    show();
    return true;
}

void SnatchHolyLayer::show() {
    addSubPageFrame(*this, "Res/title/title_snatch.png");
    Label* seize = addLabel(*this, tr("Snatch_seize_target"), verdana(24, palette::GREY),
                            {.at = onScreen(0.15, 0.95), .anchor = anchors::LEFT});
    caption_ = addLabelAfter(*seize, "", verdana(24, palette::LIGHT_BLUE), 6);

    const TextStyle style = verdana(24, palette::LIGHT_BLUE);
    Sprite* box = addSprite(*this, "Res/common/common_right_top_type_b.png",
                            {.at = onScreen(1, 1), .anchor = anchors::TOP_RIGHT});
    addLabel(*box, tr("Snatch_cost"), style, {.at = box->at(0.19, 0.84)});
    cost_ = addLabel(*box, "", style, {.at = box->at(0.38, 0.84)});
    addSprite(*box, "Res/res/resource_bp.png", {.at = box->at(0.47, 0.83), .scale = 0.7});

    addTaggedSideButtons(*this, {this, &SnatchHolyLayer::buttonAction},
                         {{"Res/btn/common_btn_icon_fight.png", FIGHT},
                          {"Res/btn/common_btn_icon_fight_auto.png", AUTO_FIGHT},
                          {"Res/btn/common_btn_icon_refresh.png", REFRESH}});
    bottomBar_ = addChild(BottomBar::create({this, &SnatchHolyLayer::onBack}), BOTTOM_BAR_Z);
}

void SnatchHolyLayer::displayCntent(int mode) {
    // Normal mode needs no change, since show() builds the page for it.
    if (mode != REVENGE) return;
    if (Node* refresh = getChildByTag(REFRESH)) refresh->setVisible(false);
    // The check keeps a second call from laying another rule text over the first.
    if (!rule_) {
        rule_ = addLabel(*this, tr("System_avenge_rule"), verdana(20, palette::LIGHT_BLUE),
                         {.at = onScreen(0.5, 0.55), .anchor = anchors::TOP});
    }
}

void SnatchHolyLayer::onEnter() {
    // The rows are rebuilt from the held reply on each entry, which also puts the selection back
    // to the first row.
    setupItem();
    leaveWhenOnTop();
}

void SnatchHolyLayer::onExit() {
    if (mode_ == NORMAL) LockNode::unlock();
}

void SnatchHolyLayer::setupItem() {
    const Dictionary artifact = reply_.getDictionary("artifact");
    caption_->setString(tr("Snatch_pieces", artifact.getString("name"), artifact.getInt("card_sort", 1)));
    cost_->setString(format("%d", artifact.getInt("power", DEFAULT_COST)));

    // The old list and selection are dropped before the new rows exist. If the reply names no
    // opponents, selected_ stays null and the fight methods return without sending.
    removeChild(list_);
    list_ = nullptr;
    selected_ = nullptr;
    std::vector<CUItem*> rows;
    for (const Dictionary& opponent : reply_.getRecords("user_list")) {
        CUItem* row = CUItem::createArenaItemNormal(opponent.getString("icon"), opponent.getInt("color"),
                                                    opponent.getInt("quality"), opponent.getString("nickname"),
                                                    opponent.getString("assess"), "", opponent.getInt("level"));
        // The tag carries the opponent's id, which fightRequest() reads back as "enemy_uid".
        row->setTag(opponent.getInt("id"));
        row->setDelegate(this);
        rows.push_back(row);
    }
    if (rows.empty()) return;
    // The first row is chosen in advance, so the fight buttons work without a tap on the list.
    selected_ = rows.front();
    selected_->setSelected(true);
    list_ = RowList::create({0, 0.9f * visibleSize().height}, {.stillWhenAllFit = true});
    // Tells the list how far up the bottom bar reaches, so the bar's top edge is measured and not
    // assumed.
    list_->setCoveredBelow(bottomBar_->boundingBox().maxY());
    place(*this, list_.get(), {.at = onScreen(0.12, 0)})->setRows(rows);
}

// ---- Handlers ----

void SnatchHolyLayer::itemDidSelected(CUItem* row) {
    // The row has toggled itself; it stays the chosen one.
    row->setSelected(true);
    // A tap on the row already chosen starts a played fight; a tap on another row only moves the
    // choice.
    if (row == selected_) return fightBtnAction(false);
    if (selected_) selected_->setSelected(false);
    selected_ = row;
}

void SnatchHolyLayer::buttonAction(Node* sender) {
    switch (sender->getTag()) {
        case FIGHT: return fightBtnAction(false);
        case AUTO_FIGHT: return fightBtnAction(true);
        case REFRESH: {
            const Dictionary artifact = reply_.getDictionary("artifact");
            // Asks again for the same card and piece, so a refresh changes the opponents and not
            // what is fought for.
            return NetConnect::requestLoading(this, &SnatchHolyLayer::onResetCallBack,
                                              apiRequest("artifact", "matching_user_list",
                                                         {{"artifact_card_id", artifact.getInt("card_id")},
                                                          {"artifact_card_sort", artifact.getInt("card_sort", 1)}}));
        }
    }
}

/// When there is too little, it opens the refill.
bool SnatchHolyLayer::hasEnoughPower() const {
    // A reply without "spendPower" costs DEFAULT_COST: with 1 power left the fight is refused,
    // with 2 it goes ahead.
    if (playerState().getPower() >= reply_.getDictionary("artifact").getInt("spendPower", DEFAULT_COST)) return true;
    playerState().setPower(-1);
    return false;
}

Dictionary SnatchHolyLayer::fightRequest(bool automatic, bool confirmed) const {
    const Dictionary artifact = reply_.getDictionary("artifact");
    Dictionary parameters{{"enemy_uid", selected_->getTag()},
                          {"artifact_card_id", artifact.getInt("card_id")},
                          {"artifact_card_sort", artifact.getInt("card_sort", 1)}};
    // The owner is held weakly and may be gone by now; then, as in normal mode, the mail id sent
    // is 0.
    auto* owner = dynamic_cast<RevengeOwner*>(owner_.get());
    const int revenge = mode_ == REVENGE && owner ? owner->getAvengeMailId() : 0;
    // The order matters. A confirmed revenge always carries both of its keys, even during the
    // guide; the guide marks only played fights, and its mark takes the place of the plain revenge
    // id.
    if (confirmed) {
        parameters.set("is_revenge", revenge).set("revenge_confirm", 1);
    } else if (!automatic && Seams::isGuide()) {
        parameters.set("guide", "guide");
    } else if (mode_ == REVENGE) {
        parameters.set("is_revenge", revenge);
    }
    return apiRequest("artifact", automatic ? "snatch_auto_battle" : "snatch_battle", parameters);
}

void SnatchHolyLayer::fightBtnAction(bool automatic) {
    if (!selected_ || !hasEnoughPower()) return;
    if (automatic) {
        NetConnect::requestLoading(this, &SnatchHolyLayer::onAutoSnatchCallBack, fightRequest(true, false));
    } else {
        NetConnect::requestLoading(this, &SnatchHolyLayer::onSnatchCallBack, fightRequest(false, false));
    }
}

// Returns true for any reply that carries "tips", which tells the caller that no fight took place.
// An unknown value shows no popup but still stops the caller.
bool SnatchHolyLayer::popConfirmAvenge(const Dictionary& reply, bool automatic) {
    if (!reply.has("tips")) return false;
    switch (reply.getInt("tips", -1)) {
        case NO_PIECES: CUPopupLayer::create(tr("Snatch_avenge_no_pieces")); break;
        case ANOTHER_PIECE:
            // The popup's callback receives only yes or no, so the kind of fight to repeat has to
            // be remembered here.
            tipsWereAutomatic_ = automatic;
            CUPopupLayer::create(tr("Widget_tips"), tr("Snatch_avenge_no_match_pieces"),
                                 {this, &SnatchHolyLayer::popConfirmAvengeCallBack});
            break;
        default: break;
    }
    return true;
}

void SnatchHolyLayer::popConfirmAvengeCallBack(bool confirmed) {
    if (confirmed) sendRevengeConfirm();
}

void SnatchHolyLayer::sendRevengeConfirm() {
    // The popup is answered later than the first request was sent, so the selection and the power
    // are checked once more.
    if (!selected_ || !hasEnoughPower()) return;
    if (tipsWereAutomatic_) {
        NetConnect::requestLoading(this, &SnatchHolyLayer::onAutoSnatchCallBack, fightRequest(true, true));
    } else {
        NetConnect::requestLoading(this, &SnatchHolyLayer::onSnatchCallBack, fightRequest(false, true));
    }
}

void SnatchHolyLayer::onBack() {
    // A revenge screen is a scene and has to be popped, whereas the normal layer is only a child
    // of the list's scene.
    if (mode_ == REVENGE) return Director::shared().popScene();
    backToDetail();
}

void SnatchHolyLayer::backToDetail() {
    if (SnatchScene* list = SnatchScene::getInstance()) {
        if (auto* detail = list->getChildByTag<SnatchLayer>(SnatchScene::DETAIL_TAG)) {
            // SnatchLayer took its bottom bar away and disabled its pieces when this layer opened.
            // The bar is put back here, and updateUI() rebuilds the pieces with working buttons
            // once its reply arrives.
            detail->addBottomBar();
            detail->updateUI();
        }
    }
    // Removal comes last, as it may release this layer.
    removeFromParent();
}

// ---- Replies ----

void SnatchHolyLayer::onSnatchCallBack(Dictionary reply) {
    // A reply with tips must return before the power is lowered, because that attempt was not
    // fought.
    if (popConfirmAvenge(reply, false)) return;
    // The local power is lowered by the same cost that hasEnoughPower() tested, default included.
    playerState().setPower(subtractSaturating(playerState().getPower(),
                                              reply_.getDictionary("artifact").getInt("spendPower", DEFAULT_COST)));
    if (Scene* battle = BattleScene::scene(reply)) Director::shared().pushScene(battle);
}

void SnatchHolyLayer::onAutoSnatchCallBack(Dictionary reply) {
    if (popConfirmAvenge(reply, true)) return;
    playerState().setPower(subtractSaturating(playerState().getPower(),
                                              reply_.getDictionary("artifact").getInt("spendPower", DEFAULT_COST)));
    BattleReport::create(reply.set("result_type", VERSUS_REPORT).set("onlyPopSelf", 1));
}

void SnatchHolyLayer::onResetCallBack(const Dictionary& reply) {
    // The whole reply is replaced, so later fights take their card, piece and cost from the new
    // one.
    reply_ = reply;
    setupItem();
}

void SnatchHolyLayer::pieceHolyBattleNotification(const Payload& result) {
    // Normal mode returns to the detail whether the battle was won or lost; only a revenge looks
    // at the result and stays open after a defeat.
    if (mode_ == NORMAL) return backToDetail();
    if (!result.data.getBool("iswin")) return;
    if (auto* owner = dynamic_cast<RevengeOwner*>(owner_.get())) owner->updateClickAvengeBtnState();
    // Set before the attempt: if the battle is still on top, the wish to leave remains and
    // onEnter() or LEVELLAYER_DEL tries again.
    leaving_ = true;
    leaveWhenOnTop();
}

/// The battle and any new level go first: popping while they are on top would take them instead of this screen.
void SnatchHolyLayer::leaveWhenOnTop() {
    if (!leaving_) return;
    Node* mine = sceneOf(this);
    if (!mine || mine != runningScene() || showsNewLevel(*mine)) return;
    // Cleared before the pop, so a later call cannot pop a second scene.
    leaving_ = false;
    Director::shared().popScene();
}

}  // namespace tarnox
