/*
 * Shows the list of decks and holds the deck data, the current deck's id and its leader's id,
 * which the deck editor reads through getInstance(). A row's tag is its index in the "group"
 * array, and selectedDeck() finds the selected record by it, so rows and data must keep the same
 * order. New deck data comes in through setDeckData() without touching the rows; they are rebuilt
 * on entering, when setRebuildOnEnter() has asked for it. The guild form leaves init() before any
 * row or button is made and gets the editor as its child instead.
 */
#include "cards/decks/CardScene.h"

#include "cards/CardControls.h"
#include "cards/CardFacts.h"
#include "cards/choice/SelectCardLayer.h"
#include "cards/decks/EditCardGroup.h"
#include "engine/render/TextureCache.h"
#include "widget/CUItem.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int ROWS_TAG = 210;
constexpr int BACK_PRIORITY = -1;
constexpr int GUARD_DECK_ID = 1;
constexpr double ROW_PITCH = 0.85;

WeakRef<CardScene> instance;

}  // namespace

Scene* CardScene::scene(Dictionary data, bool guild) {
    return Scene::create(create(data, guild));
}

CardScene* CardScene::create(Dictionary data, bool guild) {
    return make<CardScene>(data, guild);
}

CardScene* CardScene::getInstance() {
    return instance;
}

bool CardScene::init(Dictionary data, bool guild) {
    instance = this;
    deckData_ = data;
    isGuild_ = guild;
    if (guild) {
        // The guild form has no row to select, so the deck id is fixed here, and the leader comes
        // from the first group's "king_id".
        currentGroupId_ = GUARD_DECK_ID;
        leaderId_ = data.getArrayItem("group", 0).getInt("king_id");
        return true;
    }
    addSubPageFrame(*this, "Res/title/title_cardgroup.png");
    addSideButton(*this, 0, "Res/btn/common_btn_icon_set.png", {this, &CardScene::setBattleDeck});
    addSideButton(*this, 1, "Res/btn/common_btn_leader_select.png", {this, &CardScene::chooseLeader});
    addSideButton(*this, 2, "Res/btn/common_btn_group_edit.png", {this, &CardScene::editDeck});
    cardGroups();
    CUTools::backButton(this, {this, [] { Director::shared().popScene(); }}, BACK_PRIORITY);
    return true;
}

void CardScene::onEnter() {
    Seams::executeGuide(this);
    ShieldLayer::destructionFromTarget(this, 0.3f);
    // onEnter() can run more than once, so the tag check keeps a second editor from being added.
    if (isGuild_ && !getChildByTag(EditCardGroup::TAG)) addChild(EditCardGroup::create());
    // The exchange clears the flag, so one request gives one rebuild.
    if (std::exchange(rebuildOnEnter_, false)) cardGroups();
}

void CardScene::onExit() {
    TextureCache::removeUnused();
}

// ---- Rows ----

void CardScene::cardGroups() {
    removeChildByTag(ROWS_TAG);
    // Both stay null until makeRow() meets the battle deck or the player selects a row, and the
    // button handlers return early while nothing is selected.
    selectedRow_ = battleRow_ = nullptr;
    Layer* rows = place(*this, Layer::create(), {.tag = ROWS_TAG});
    int index = 0;
    double pitch = 0;
    for (const Dictionary& deck : deckData_.getRecords("group")) {
        // The list does not scroll: a row below the screen's edge could never be seen or chosen.
        if (onScreen(0.5, 0.85).y - pitch * index < 0) break;
        CUItem* row = makeRow(deck, index);
        // The pitch is 0 in the first pass, so the first row is placed at the top position itself.
        // With the top at y = 816 and a pitch of 170, row 4 lies at 136 and is made, while row 5
        // would lie at -34 and ends the loop.
        pitch = ROW_PITCH * row->height();
        place(*rows, row, {.at = onScreen(0.5, 0.85) - row->at(0, ROW_PITCH * index), .tag = index});
        ++index;
    }
}

CUItem* CardScene::makeRow(const Dictionary& deck, int index) {
    // A closed deck returns before the delegate is set and shows only its opening condition.
    if (deck.getInt("group_open") != 1) return CUItem::createCardItemDisabled(deck.getInt("open_condition"));

    const std::string skill = deck.get("skill_name")[0].asString();
    // A deck without a leader skill passes an empty icon name too, whatever its "icon" field
    // holds.
    CUItem* row = CUItem::createCardItemNormal(skill.empty() ? "" : deck.getString("icon"), deck.getInt("color"),
                                               deck.getInt("quality"), tr("Card_cardGroup", index + 1), skill);
    row->setDelegate(this);
    if (deck.getInt("battle") == 1) {
        row->setPlay(true);
        selectedRow_ = battleRow_ = row;
        currentGroupId_ = deck.getInt("group_id");
    }
    return row;
}

// Needs a selected row: the callers check selectedRow_ or set it first.
Dictionary CardScene::selectedDeck() const {
    return deckData_.getArrayItem("group", selectedRow_->getTag());
}

void CardScene::itemDidSelected(CUItem* row) {
    // The old row is cleared before the new one is set, so choosing the same row again leaves it
    // selected.
    if (selectedRow_) selectedRow_->setSelected(false);
    row->setSelected(true);
    // Must come before selectedDeck(), which reads the tag of selectedRow_.
    selectedRow_ = row;
    currentGroupId_ = selectedDeck().getInt("group_id");
}

// ---- Buttons ----

void CardScene::setBattleDeck() {
    if (!selectedRow_) return;
    if (selectedDeck().getInt("group_id") < 1) return CUWarning::create(tr("Card_cannotEmptyGroup"));
    // The marker moves in the callback, not when the button is pressed.
    NetConnect::requestLoading(this, &CardScene::moveBattleMarker,
                               apiRequest("card", "set_battle_card", {{"user_card_group", currentGroupId_}}));
}

void CardScene::moveBattleMarker() {
    // Clearing comes first, so a deck that already was the battle deck still ends up marked.
    if (battleRow_) battleRow_->setPlay(false);
    battleRow_ = selectedRow_;
    if (battleRow_) battleRow_->setPlay(true);
}

void CardScene::chooseLeader() {
    if (!selectedRow_) return;
    const Dictionary deck = selectedDeck();
    Dictionary choice = leaderChoice();
    choice.set("old_king_id", deck.getInt("id")).set("card_group", deck.getInt("group_id"));
    SelectCardLayer::open(CardScreen::Leader, choice);
}

void CardScene::editDeck() {
    if (!selectedRow_) return;
    const int leader = selectedDeck().getInt("id");
    if (leader <= 0) return CUWarning::create(tr("Card_setupKing"));
    // Set before the editor opens, because its save() sends this leader along with the cards.
    leaderId_ = leader;
    if (Seams::isGuide()) ShieldLayer::createAndAdd(this);
    Director::shared().pushScene(EditCardGroup::scene());
}

// ---- The deck data ----

void CardScene::setDeckData(Dictionary data) {
    deckData_ = data;
    // A deck that has just got its first cards may come back under another id.
    if (selectedRow_ && !isGuild_) currentGroupId_ = selectedDeck().getInt("group_id");
}

void CardScene::reloadCardDates() {
    NetConnect::requestHttp(this, &CardScene::setDeckData, apiRequest("card", "user_card_group"));
}

// The lists and the user record are changed as copies and then set back. A card listed under both
// "card" and "king" counts as one: with a "card_num" of 40, forgotten is 2 and the number becomes
// 39. An unknown id leaves the number as it is, and it does not fall below 0.
void CardScene::forgetCard(int id) {
    std::size_t forgotten = 0;
    for (const char* list : {"card", "king"}) {
        std::vector<Dictionary> cards = deckData_.getRecords(list);
        forgotten += std::erase_if(cards, [id](const Dictionary& card) { return card.getInt("id") == id; });
        deckData_.set(list, cards);
    }
    Dictionary user = deckData_.getDictionary("user");
    if (const int owned = user.getInt("card_num"); forgotten > 0 && owned > 0) {
        deckData_.set("user", user.set("card_num", owned - 1));
    }
}

Dictionary CardScene::leaderChoice() const {
    Dictionary leaders;
    // The leaders are keyed by card id, the form in which the choice screen gets its "card_list".
    for (const Dictionary& card : deckData_.getRecords("king")) leaders.set(cardKey(card.getInt("id")), card);
    const Dictionary user = deckData_.getDictionary("user");
    return {{"card_list", leaders}, {"card_count", user.getInt("card_count")}, {"card_num", user.getInt("card_num")}};
}

void CardScene::handBack(const Dictionary& mainCard, int consumedId) {
    // Consumed ids pile up until the editor takes them, while the main card is replaced. After
    // handBack(a, 5) and handBack(b, 9) the record holds b and the ids 5 and 9. It is kept apart
    // from deckData_, so the reload does not wipe it.
    evolveHandBack_.set("main_card", mainCard).append("card_idx", consumedId);
    reloadCardDates();
}

Dictionary CardScene::takeEvolveHandBack() {
    // Leaves an empty record behind, so that one outcome is applied only once.
    return std::exchange(evolveHandBack_, Dictionary());
}

}  // namespace tarnox
