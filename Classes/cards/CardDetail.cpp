/*
 * Builds the popup for a card or an item, opens it over a screen, and plays on it what a
 * strengthening has changed. In the card form everything goes through setCard, which rebuilds one
 * tagged info layer and then the buttons; the item form puts its few parts straight on the popup.
 * Opening looks for a host screen by tag and falls back to the running scene. The effects work on
 * the picture and the skill rows from the last setCard, and do nothing when their target is
 * absent.
 */
#include "cards/CardDetail.h"

#include "cards/CardItem.h"
#include "cards/SkillRow.h"
#include "engine/scene/AtlasLabel.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int INFO_TAG = 1821;
constexpr int HOSTED_Z = 20;
constexpr int EFFECT_Z = 10;
constexpr int FULL_PICTURE_ITEM = 2;
constexpr float SKILL_EFFECT_DELAY = 0.5f;
constexpr std::string_view SKILL_KEYS[] = {"skill_a", "skill_b", "skill_c", "skill_d"};

void addContinueHint(Node& parent) {
    addLabel(parent, tr("string_continue"), verdana(18), {.at = onScreen(0.5, 0.05)});
}

// Brings the three accepted shapes to one list. {"id": 7} and {"id": {"bef": 7, "aft": 8}} each
// count as a single record; an object without such an id, like {"a": {...}, "b": {...}}, yields
// its two member values.
std::vector<Value> recordsIn(const Value& value) {
    if (value.isArray()) return value.asArray();
    const Value id = value["id"];
    if (id.isNumber() || id["bef"].isNumber()) return {value};
    std::vector<Value> records;
    for (const Member& member : value.members()) records.push_back(member.value);
    return records;
}

}  // namespace

/// A number on the card that can rise. The places are fractions of the picture.
struct CardDetail::Stat {
    std::string_view key;
    std::string_view effect;
    Point effectPlace;
    Point numberPlace;
    void (Card::*show)(int);
};

CardDetail::CardDetail() {
    addSubPageBackground(*this);
    listenForTouches(PRIORITY, true);
}

CardDetail* CardDetail::create(Dictionary card) {
    auto* popup = make<CardDetail>();
    popup->setCard(card);
    return popup;
}

CardDetail* CardDetail::createWithItem(const Dictionary& item) {
    auto* popup = make<CardDetail>();
    if (const std::string icon = item.getString("icon"); !icon.empty()) {
        const char* image = item.getInt("type") == FULL_PICTURE_ITEM ? "Res/item/card_%s.png" : "Res/res/%s.png";
        addSprite(*popup, format(image, icon), {.at = onScreen(0.27, 0.5)});
    }
    Sprite* panel =
        addSprite(*popup, "Res/group/common_card_desc_bg.png", {.at = screenCenter(), .anchor = anchors::LEFT});
    addLabel(*panel, item.getString("name"), verdana(26), {.at = panel->at(0.5, 0.94)});
    const Size box(0.97 * panel->width(), 0.7 * panel->height());
    addLabel(*panel, item.getString("desc"), verdana(20).boxed(box, Align::Center, VAlign::Center),
             {.at = panel->center()});
    addContinueHint(*popup);
    return popup;
}

CardDetail* CardDetail::show(Dictionary card) {
    return create(card)->openIn(runningScene() ? runningScene()->getChildByTag(HOST_TAG) : nullptr);
}

CardDetail* CardDetail::showOver(Dictionary card, int priority, int z) {
    CardDetail* detail = create(card);
    // Without a running scene the caller gets the popup back, not added to anything.
    if (!detail || !runningScene()) return detail;
    detail->setTouchPriority(priority);
    runningScene()->addChild(detail, z);
    return detail;
}

CardDetail* CardDetail::show(CardItem& cell) {
    Node* host = cell.getParent();
    while (host && host->getTag() != HOST_TAG) host = host->getParent();
    // host is null here when no ancestor of the cell has the tag, and openIn then takes the
    // running scene.
    return create(cell.getCard())->openIn(host);
}

CardDetail* CardDetail::openIn(Node* host) {
    setTag(TAG);
    if (host) {
        host->addChild(this, HOSTED_Z);
    } else if (runningScene()) {
        runningScene()->addChild(this);
    }
    return this;
}

void CardDetail::setCard(Dictionary card) {
    card_ = card;
    // Must come before showBtns, which moves the info_ layer made here.
    getCardInfoLayer();
    showBtns();
}

void CardDetail::getCardInfoLayer() {
    removeChildByTag(INFO_TAG);
    info_ = place(*this, Layer::create(), {.tag = INFO_TAG});
    addContinueHint(*info_);
    picture_ = place(*info_, Card::createCard(card_), {.at = onScreen(0.45, 0.5), .anchor = anchors::RIGHT});
    panel_ =
        addSprite(*info_, "Res/group/common_card_desc_bg_five.png", {.at = screenCenter(), .anchor = anchors::LEFT});
    addLabel(*info_, cardHeading(card_, "Card_king", "Card_card"),
             verdana(26, CUTools::GetCardColor3B(card_.getInt("color"))), {.at = onScreen(0.5, 0.95)});
    addSkillRows();
}

void CardDetail::addSkillRows() {
    // Each filled slot takes about a third of the panel, from the top down: with a height of 300
    // the rows are 99 high, the first at 201 and the second at 102. An empty slot leaves no gap.
    const Size size(panel_->width(), 0.33 * panel_->height());
    float y = panel_->height();
    for (int slot = 0; slot < std::ssize(SKILL_KEYS); ++slot) {
        const Dictionary skill = card_.getDictionary(SKILL_KEYS[slot]);
        if (skill.empty()) continue;
        y -= size.height;
        place(*panel_, SkillRow::create(skill, card_.getInt("color"), slot, size), {.at = Point(0, y)});
    }
}

// ---- Closing ----

void CardDetail::onEnter() {
    if (Seams::isGuide()) ShieldLayer::destructionFromTarget(this, 0.2f);
}

void CardDetail::touchEnded(const Touch&) {
    // The shield goes on the parent, since the popup itself is leaving.
    if (Seams::isGuide() && getParent()) ShieldLayer::createAndAdd(getParent())->timedDestruction(0.3f);
    removeFromParent();
}

// ---- What a strengthening has brought ----

void CardDetail::hpRise(const Dictionary& change) {
    rise({"hp", "effect/particle/hongxue", {0.85, 0.1}, {0.75, 0.2}, &Card::setHP}, change);
}

void CardDetail::atkRise(const Dictionary& change) {
    rise({"atk", "effect/particle/landun", {0.2, 0.1}, {0.1, 0.2}, &Card::setAtk}, change);
}

void CardDetail::rise(const Stat& stat, const Dictionary& change) {
    const int before = change.getDictionary(stat.key).getInt("bef");
    const int after = change.getDictionary(stat.key).getInt("aft");
    Card* card = picture_;
    if (before == after || !card) return;

    (card->*stat.show)(before);
    // May run after this method has returned, so it holds copies: [=] copies the Stat behind the
    // reference, which is a temporary of hpRise or atkRise. For 120 to 150 the card shows 120, a
    // +30 grows and fades, and only then does the card turn to 150.
    const auto showGain = [=] {
        // Widened before the subtraction, so that it cannot overflow an int.
        auto* number = AtlasLabel::create(format("+%d", std::int64_t{after} - before),
                                          "Res/common/common_number_blue.png", {30, 48}, ' ');
        place(*card, number, {.at = card->at(stat.numberPlace.x, stat.numberPlace.y), .scale = 0.4, .z = EFFECT_Z});
        number->runAction(act::sequence({act::scaleTo(0.5f, 1.2f), act::fadeOut(1),
                                         act::call(card, [=] { (card->*stat.show)(after); }), act::removeSelf()}));
    };
    place(*card, ParticleHelper::create(stat.effect, 3, {card, showGain}),
          {.at = card->at(stat.effectPlace.x, stat.effectPlace.y), .z = EFFECT_Z});
}

// Looks a row up by tag, so the rows need their skill id as their tag.
SkillRow* CardDetail::findSkillRow(int id) const {
    return panel_ ? panel_->getChildByTag<SkillRow>(id) : nullptr;
}

void CardDetail::skillUnlock(const Value& skills) {
    for (const Value& skill : recordsIn(skills)) {
        SkillRow* row = findSkillRow(skill["id"].asInt(NO_TAG));
        if (row) row->scheduleOnce(&SkillRow::playUnlock, SKILL_EFFECT_DELAY);
    }
}

void CardDetail::skillsUp(const Value& changes) {
    for (const Value& change : recordsIn(changes)) {
        // Searches by the id from before the change, so the popup must still show the card's old
        // skills.
        SkillRow* row = findSkillRow(change["id"]["bef"].asInt(NO_TAG));
        if (!row) continue;
        // Copies the record, because the list it comes from is gone before the delay ends.
        row->scheduleOnce([=] { row->playChange(change["name"]["aft"], change["desc"]["aft"]); }, SKILL_EFFECT_DELAY);
    }
}

}  // namespace tarnox
