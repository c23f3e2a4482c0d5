/*
 * Reveals what a summon brought: a video under a black cover, then one picture to a tap, then a
 * scrolling list. The end of the video, or its failure to start, leads through cgPlayEnd to
 * moviePlaybackFinished, which sets ready_ and calls scaleCard for the first picture. From there
 * touchBegan moves shownIndex_ forward until cardList takes over and listShown_ stops the taps
 * from advancing. Summoning again resets this state and goes straight back to scaleCard, without
 * the video. The offer and the reply must be set before the first picture is due.
 */
#include "shop/mall/BingoCard.h"

#include <algorithm>

#include "Helper/CUAdapter.h"
#include "Helper/Seams.h"
#include "engine/ui/ScrollView.h"
#include "shop/mall/MallScene.h"
#include "shop/mall/PriceType.h"
#include "widget/CUItem.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int PRIORITY = -2;
constexpr int LIST_PRIORITY = -3;
constexpr int TAG_CONTINUE = 129;
constexpr int TAG_LIGHT = 200;
constexpr int TAG_LIST = 1879;
constexpr int Z_PICTURE = 3;
constexpr int Z_LIGHT = 1;
constexpr int Z_FRAME = 2;
constexpr int Z_COVER = 100;
constexpr int ITEM_SUMMON = 9;
constexpr float VIDEO_DELAY = 0.1f;
constexpr float REVEAL_SECONDS = 0.5f;
constexpr float LIGHT_TURN_SECONDS = 4;
constexpr float ROW_PITCH = 1.1f;
constexpr double AGAIN_PRICE_GAP = 1.4;
constexpr float GUIDE_SHIELD_SECONDS = 0.3f;
constexpr float GUIDE_DELAY = 0.1f;
constexpr int EPIC = 4;
constexpr int LEGENDARY = 5;
/// The grand summon's ten cards are the most that one summon brings; a reply that lists more shows its first ten.
constexpr int LARGEST_SUMMON = 10;

std::string_view cardTypeIcon(int quality) {
    if (quality > EPIC) return "Res/mall/mall_card_4.png";
    if (quality == EPIC) return "Res/mall/mall_card_3.png";
    if (quality == 3) return "Res/mall/mall_card_2.png";
    return "Res/mall/mall_card_1.png";
}

}  // namespace

BingoCard* BingoCard::create() {
    return make<BingoCard>();
}

bool BingoCard::init() {
    addBackdrop();
    listenForTouches(PRIORITY, true);
    listenForVideoEnd();
    videoCover_ = addChild(ColorLayer::create({0, 0, 0, 255}), Z_COVER);
    // The delay lets the caller hand over the offer and the reply after create has returned,
    // before anything reads them.
    scheduleOnce(&BingoCard::makeTransition, VIDEO_DELAY);
    return true;
}

void BingoCard::setReply(Dictionary reply, int cardsToShow) {
    reply_ = reply;
    cardsToShow_ = std::min(cardsToShow, LARGEST_SUMMON);
}

void BingoCard::addBackdrop() {
    addSubPageBackground(*this);
    addLabel(*this, tr("string_continue"), verdana(20), {.at = onScreen(0.5, 0.02), .tag = TAG_CONTINUE});
}

void BingoCard::listenForVideoEnd() {
    Notifications::observe("VIDEO_COMPLETION", {this, [this](const Payload&) { cgPlayEnd(); }});
}

// Covered while the video plays, the layer would otherwise wait for its end for ever, under its cover.
void BingoCard::onEnter() {
    Layer::onEnter();
    if (!ready_) listenForVideoEnd();
}

void BingoCard::onExit() {
    Notifications::remove(this, "VIDEO_COMPLETION");
}

// ---- The video, then one picture to a tap ----

void BingoCard::makeTransition() {
    // A result other than zero means that the video did not start, so its end is brought about
    // here; otherwise the cover would wait for a notification that playback has to send.
    if (CUAdapter::playVedio("video/lottery.mp4") != 0) cgPlayEnd();
}

void BingoCard::cgPlayEnd() {
    scheduleOnce(&BingoCard::moviePlaybackFinished, VIDEO_DELAY);
}

void BingoCard::moviePlaybackFinished() {
    // The end may be reported more than once; a second report must not lay another picture over
    // the first.
    if (ready_) return;
    if (const auto cover = videoCover_.lock()) cover->setVisible(false);
    ready_ = true;
    scaleCard();
}

void BingoCard::scaleCard() {
    const bool item = offer_.type == ITEM_SUMMON;
    // A potion has no entry in card_info; its picture comes from item_info further down.
    const Dictionary card = item ? Dictionary() : reply_.getArrayItem("card_info", shownIndex_);
    // A summon that brought nothing has nothing to reveal.
    if (!item && card.empty()) return cardList();

    if (const auto frame = rarityFrame_.lock()) frame->removeFromParent();
    // A potion counts as quality 0, which gives it the plainest frame and ends the method before
    // the light and the sound.
    const int quality = item ? 0 : card.getInt("quality", 1);
    Node* picture = item ? static_cast<Node*>(Sprite::create(format(
                               "Res/item/card_%s.png", reply_.getDictionary("item_info").getString("item_icon"))))
                         : Card::createCard(card);
    // Starts at scale 0 and grows to full size within REVEAL_SECONDS.
    picture_ = place(*this, picture, {.at = onScreen(0.5, 0.45), .scale = 0, .z = Z_PICTURE});
    picture->runAction(act::scaleTo(REVEAL_SECONDS, 1));

    Sprite* frame = Sprite::create(cardTypeIcon(quality));
    rarityFrame_ = place(*this, frame, {.at = onScreen(0.5, 1), .anchor = anchors::TOP, .z = Z_FRAME});
    // From here on for rare cards: 4 gets the light and the epic sound, anything above it the
    // light and the four-star sound.
    if (quality < EPIC) return;
    addSprite(*this, "Res/mall/mall_light.png", {.at = screenCenter(), .z = Z_LIGHT, .tag = TAG_LIGHT})
        ->runAction(act::repeatForever(act::rotateBy(LIGHT_TURN_SECONDS, 360)));
    SimpleAudioEngineHelper::broadcastEffectMusic(quality == EPIC ? "Audio/epiccard.mp3" : "Audio/epiccard4star.mp3");
}

void BingoCard::removePicture() {
    if (const auto picture = picture_.lock()) {
        // The tap may come while the picture is still growing, so its action is stopped before it
        // goes.
        picture->stopAllActions();
        picture->removeFromParent();
    }
    picture_ = nullptr;
}

bool BingoCard::touchBegan(const Touch&) {
    // The light belongs to the card on show, so it goes with the tap; scaleCard adds a new one if
    // the next card is rare.
    removeChildByTag(TAG_LIGHT);
    if (!ready_ || listShown_) return true;
    if (offer_.type == ITEM_SUMMON) {
        onBack();
        return true;
    }
    // With ten cards the first nine taps bring up indexes 1 to 9, and the tenth falls through to
    // the list.
    if (shownIndex_ + 1 < cardsToShow_) {
        removePicture();
        ++shownIndex_;
        scaleCard();
    } else if (picture_.lock()) {
        removeChildByTag(TAG_CONTINUE);
        if (const auto frame = rarityFrame_.lock()) frame->removeFromParent();
        rarityFrame_ = nullptr;
        removePicture();
        cardList();
    }
    return true;
}

// ---- The list of what was drawn ----

void BingoCard::cardList() {
    // Set before anything is built, so that further taps on the layer no longer move through the
    // pictures.
    listShown_ = true;
    place(*this, CUButton::create({this, &BingoCard::buyAgainOp}, "Res/btn/btn_icon_summon_again.png"),
          {.at = onScreen(0.99, 0.98)})
        ->setTouchPriority(LIST_PRIORITY);

    std::vector<Dictionary> cards = reply_.getRecords("card_info");
    // Cuts a longer reply to ten, and leaves a shorter one as it is because the new size is the
    // smaller of the two.
    cards.resize(std::min(cards.size(), static_cast<std::size_t>(LARGEST_SUMMON)));
    std::vector<CUItem*> rows;
    for (const Dictionary& card : cards) {
        const int quality = card.getInt("quality");
        CUItem* row = CUItem::createMallItem(format("i%d", card.getInt("id")), card.getInt("color"), quality,
                                             card.getString("name"), card.getInt("atk"), card.getInt("hp"),
                                             card.getInt("cost"), "", card.getInt("is_new") != 0);
        if (quality == EPIC || quality == LEGENDARY) {
            addSprite(*row, quality == EPIC ? "Res/mall/list_card_epic.png" : "Res/mall/list_card_legend.png",
                      {.at = row->at(0.82, 0.5)});
        }
        row->setDelegate(this);
        // The tag is the row's place in card_info, by which itemDidSelected finds the card again.
        // Reordering or filtering the rows would break that link.
        row->setTag(static_cast<int>(rows.size()));
        row->setTouchPriority(LIST_PRIORITY);
        rows.push_back(row);
    }

    // A summon without cards also arrives here, and front() must not be called on an empty vector.
    const Size rowSize = rows.empty() ? Size() : rows.front()->getContentSize();
    Node* container = Node::create();
    // Room for all rows at 1.1 row heights each: ten rows of height 100 make 1100. Their centres
    // then lie at 50, 160 and so on up to 1040, counted from the bottom.
    container->setContentSize({rowSize.width, static_cast<float>(rows.size()) * ROW_PITCH * rowSize.height});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        place(*container, rows[i],
              {.at = Point(rowSize.width / 2, (0.5 + ROW_PITCH * static_cast<double>(i)) * rowSize.height)});
    }
    ScrollView* view = ScrollView::create({rowSize.width, visibleSize().height}, container);
    view->setTouchPriority(LIST_PRIORITY);
    // Puts the container's top at 95% of the screen height: on a screen 640 high, a container of
    // 1100 gets the offset 608 - 1100 = -492.
    view->setContentOffset({0, 0.95f * visibleSize().height - container->height()});
    place(*this, view, {.at = Point(), .tag = TAG_LIST});

    Seams::executeGuide(this);
    CUTools::backButton(this, {this, &BingoCard::onBack}, LIST_PRIORITY);
}

void BingoCard::itemDidSelected(CUItem* row) {
    const Dictionary card = reply_.getArrayItem("card_info", row->getTag());
    if (!card.empty()) Seams::showCard(card);
}

// ---- Summoning again ----

void BingoCard::buyAgainOp() {
    // Diamonds are asked about first; any other currency is spent without a question.
    if (offer_.priceType != PRICE_DIAMONDS) return summonAgain();
    CUPopupLayer::create(tr("string_confirmBuy"), makePurchaseQuestion(offer_.price, offer_.name, AGAIN_PRICE_GAP),
                         {this, &BingoCard::conFirmPopupCall});
}

void BingoCard::conFirmPopupCall(bool confirmed) {
    if (confirmed) summonAgain();
}

void BingoCard::summonAgain() {
    NetConnect::requestLoading(this, &BingoCard::onCompletedCallback,
                               apiRequest("mall", "lucky_card", {{"mall_id", offer_.id}}));
}

void BingoCard::onCompletedCallback(Dictionary reply) {
    Seams::announce(reply);
    // Clears the pictures, the list and its buttons, so the backdrop has to be added again. ready_
    // stays true, since no video plays this time.
    removeAllChildren();
    addBackdrop();
    reply_ = reply;
    shownIndex_ = 0;
    cardsToShow_ = std::min(reply_.getArrayCount("card_info"), LARGEST_SUMMON);
    listShown_ = false;
    // The frame and the picture went with the children; emptying the references keeps scaleCard
    // from handling the old frame.
    rarityFrame_ = nullptr;
    picture_ = nullptr;
    scaleCard();
    // The purchase may have changed the offers, so a mall underneath loads them anew.
    if (auto* mall = dynamic_cast<MallScene*>(getParent())) mall->refreshMall();
}

void BingoCard::onBack() {
    // Looked up before the layer leaves its parent, after which the mall could not be reached this
    // way.
    auto* mall = dynamic_cast<MallScene*>(getParent());
    if (mall && Seams::isGuide()) {
        mall->addChild(ShieldLayer::create())->timedDestruction(GUIDE_SHIELD_SECONDS);
        // Scheduled on the mall and not on this layer, which is about to be removed and could not
        // run it.
        mall->scheduleOnce(&MallScene::guide, GUIDE_DELAY);
    }
    // Comes last, because the layer may be destroyed once its parent lets go of it.
    removeFromParent();
}

}  // namespace tarnox
