/*
 * Builds the picture of a card from a plain set of values, which come from a data record or from a
 * card in battle. The static makers store the values first and then run one layout: full, middle,
 * battle or explosion. A layout starts with the background, because that gives the node the size
 * by which the later elements are placed. The number labels are remembered weakly, so the setters
 * can change them in place and merely store the value where a layout has no such label. The
 * shelling method throws the children away and builds the battlefield look from the same values.
 */
#include "widget/Card.h"

#include <algorithm>

#include "battle/rules/MBattleCard.h"
#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/data/Files.h"
#include "engine/data/Format.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AtlasLabel.h"
#include "widget/CUSpriteMask.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

constexpr std::string_view WHITE_NUMBERS = "Res/common/common_number_white.png";
constexpr std::string_view GREEN_NUMBERS = "Res/common/common_number_green.png";
constexpr std::string_view BLUE_NUMBERS = "Res/common/common_number_blue.png";
constexpr Size NUMBER_CELL{30, 48};

constexpr float MID_SCALE = 0.496f;
constexpr float MID_ART_SCALE = 0.62f;
constexpr int BADGE_Z = 1;
constexpr int KING = 1;
/// The skill frames come in one colour for each of a card's five colours.
constexpr int SKILL_FRAME_COLORS = 5;
constexpr int FIGHTER = 2;
constexpr int LAST_PLAIN_COLOR = 3;

// Answers null for a missing image, so callers must check the result before they use it; addNumber
// takes a null parent for this reason.
Sprite* addIfPresent(Node& parent, const std::string& image, const Placement& placement) {
    return Files::exists(image) ? addSprite(parent, image, placement) : nullptr;
}

Sprite* addMasked(Node& parent, const std::string& art, std::string_view mask, const Placement& placement) {
    return Files::exists(art) ? place(parent, CUSpriteMask::create(art, mask), placement) : nullptr;
}

// Keeps the text to three figures for large values: 999 is shown as it is, 1000 becomes "###".
std::string hpText(int hp) {
    return hp > 999 ? "###" : std::to_string(hp);
}

std::string_view skillTypeWord(int type) {
    switch (type) {
        case 1: return "def";
        case 2: return "glo";
        case 3: return "rec";
        default: return "atk";
    }
}

}  // namespace

// Card colours count from 0 and the image levels from 1. Type 2 with colour 7 is clamped to 4 and
// gives "skill_glo_level_5.png"; an unknown type falls back to "atk".
std::string Card::skillFrameImage(const Dictionary& skill, int cardColor) {
    return format("skill/skill_layout/skill_%s_level_%d.png", skillTypeWord(skill.getInt("type")),
                  std::clamp(cardColor, 0, SKILL_FRAME_COLORS - 1) + 1);
}

// ---- Forms ----

Card* Card::createCard(const Dictionary& record) {
    return create(record)->setup();
}

Card* Card::createCard(const MBattleCard* card) {
    return create(card)->setup();
}

Card* Card::createMidCard(const Dictionary& record) {
    return create(record)->setupMid();
}

Card* Card::createMidCard(const MBattleCard* card) {
    return create(card)->setupMid();
}

Card* Card::createBattleCard(const Dictionary& record) {
    return create(record)->setupBattle();
}

Card* Card::createBattleCard(const MBattleCard* card) {
    return create(card)->setupBattle();
}

Card* Card::explosion(const MBattleCard* card) {
    Card* picture = create(card);
    picture->initExplosion();
    return picture;
}

Card* Card::create(Values values) {
    return make<Card>(std::move(values));
}

// A record has a single hit point value, which serves as both the current one and the maximum.
Card* Card::create(const Dictionary& record) {
    return create(Values{record.getString("icon"), record.getInt("color"), record.getInt("atk_type"),
                         record.getInt("type"), record.getInt("race_id"), record.getInt("quality"), record.getInt("hp"),
                         record.getInt("hp"), record.getInt("atk"), record.getInt("cost")});
}

Card* Card::create(const MBattleCard* card) {
    return create(Values{card->getIcon(), card->getColor(), card->getAtkType(), card->getType(), card->getRaceId(),
                         card->getQuality(), card->getHp(), card->getHpMax(), card->getAtk(), card->getCost()});
}

// The sheets are kept as views, so they may only be set to text that outlives the card, such as
// the constants above.
Card::Card(Values values) : values_(std::move(values)), attackSheet_(WHITE_NUMBERS), hpSheet_(WHITE_NUMBERS) {
    setAnchorPoint(anchors::CENTER);
}

Card::~Card() {
    // The children outlive this body, so the purge alone would spare the art.
    if (art_) TextureCache::remove(art_->getTexture());
    TextureCache::removeUnused();
    log::debug(format("%d textures are cached", TextureCache::size()));
}

// ---- Layouts ----

Card* Card::setup() {
    setupBg();
    setupCardSheetMask();
    setupTrim(1);
    return this;
}

Card* Card::setupMid() {
    setupBg(MID_SCALE);
    art_ = addMasked(*this, artImage(), "Res/card_frame/mid_mask.png", {.scale = MID_ART_SCALE});
    // Shifts the art sideways by a third of the width by which it exceeds the card: art 200 wide
    // on a card 170 wide moves 10 to the right. The bounding box is used because it includes the
    // art's scale.
    if (art_) art_->setPosition(center() + Point((art_->boundingBox().size.width - width()) / 3, 0));
    setupTrim(MID_SCALE);
    return this;
}

Card* Card::setupBattle() {
    // Must come before the first element: frameImage, artImage and addNumber all read it to choose
    // the small images and the half-size figures.
    small_ = true;
    setupBg();
    setupCardSheet();
    setupTrim(1);
    return this;
}

void Card::initExplosion() {
    setupBg();
    setupCardSheetMask();
}

void Card::shelling() {
    removeAllChildren();
    // The battlefield look has no cost, so setupAttack does not assign this reference anew as it
    // does the others. Cleared here, it keeps setCost from touching a label that was taken off the
    // card.
    costNumber_ = nullptr;
    setupAttack();
}

// Here the race frame, not the background, gives the card its size; without that image the earlier
// size stays. The background and the art are added after the frame but lie beneath it through
// their negative z. The number sheets survive the rebuild, so a coloured attack or hit point
// number keeps its colour.
void Card::setupAttack() {
    small_ = true;
    const Sprite* frame = addIfPresent(*this, frameImage(format("frame_race_type_fight_%i", values_.raceId)),
                                       {.anchor = anchors::BOTTOM_LEFT});
    if (frame) setContentSize(frame->getContentSize());
    background_ = addIfPresent(*this, frameImage(format("y_bg_%i", values_.color)), {.at = center(), .z = -2});
    art_ = addMasked(*this, artImage(), "Res/card_frame/small_mask.png", {.at = center(), .z = -1});

    Sprite* attack = addIfPresent(*this, attackBadgeImage(), {.anchor = anchors::BOTTOM_LEFT});
    if (attack) attack->setPositionY(0.5f * attack->height());
    attackNumber_ = addNumber(attack, std::to_string(values_.attack), attackSheet_, {0.5, 0.4});

    Sprite* hp = addIfPresent(*this, frameImage("health_point"), {.anchor = anchors::BOTTOM_RIGHT});
    if (hp) hp->setPosition(width(), 0.7 * hp->height());
    hpNumber_ = addNumber(hp, hpText(values_.hp), hpSheet_, {0.5, 0.4});
}

// ---- Elements ----

void Card::setupBg(float scale) {
    background_ = addIfPresent(*this, frameImage(format("bg_%i", values_.color)),
                               {.anchor = anchors::BOTTOM_LEFT, .scale = scale});
    // The scale belongs to the background sprite and not to the card, so the card's size has to be
    // scaled by hand: a background 300 wide at 0.496 makes a card 148.8 wide.
    if (background_) setContentSize(background_->getContentSize() * scale);
}

// Unlike the other layouts this one adds a plain sprite without a mask, which setCard will not
// swap.
void Card::setupCardSheet() {
    art_ = addIfPresent(*this, artImage(), {.at = center()});
}

void Card::setupCardSheetMask() {
    art_ = addMasked(*this, artImage(), "Res/card_frame/big_mask.png", {.anchor = anchors::BOTTOM_LEFT});
}

void Card::setupTrim(float scale) {
    setupCardFrame(scale);
    setupIcon(scale);
    setupStar(scale);
}

void Card::setupCardFrame(float scale) {
    const char* kind = values_.type == KING ? "leader_frame_base_level_" : "frame_base_level_";
    addIfPresent(*this, frameImage(kind + std::to_string(values_.color)), {.at = center(), .scale = scale});
}

// The type decides which numbers appear. Type 1 has hit points only, type 2 has cost, attack and
// hit points, and a higher type has only its cost.
void Card::setupIcon(float scale) {
    addIfPresent(*this, frameImage(format("card_frame_race_%i", values_.raceId)),
                 {.at = at(1, 1), .anchor = anchors::TOP_RIGHT, .scale = scale});
    if (values_.type > KING) {
        Sprite* badge = addIfPresent(*this, frameImage("cost"),
                                     {.at = at(0, 1), .anchor = anchors::TOP_LEFT, .scale = scale, .z = BADGE_Z});
        costNumber_ = addNumber(badge, std::to_string(values_.cost), WHITE_NUMBERS, {0.5, 0.4});
    }
    if (values_.type == FIGHTER) {
        Sprite* badge =
            addIfPresent(*this, attackBadgeImage(), {.anchor = anchors::BOTTOM_LEFT, .scale = scale, .z = BADGE_Z});
        attackNumber_ = addNumber(badge, std::to_string(values_.attack), attackSheet_, {0.45, 0.4});
    }
    if (values_.type <= FIGHTER) {
        // Not part of the frame, which magic cards share.
        addIfPresent(*this, frameImage("health_plate"),
                     {.at = at(1, 0), .anchor = anchors::BOTTOM_RIGHT, .scale = scale});
        // This number hangs on the card itself, not on the plate, so it appears even without the
        // plate's image. It also inherits no scale from a badge as the other two do, hence the
        // extra scaling below.
        hpNumber_ = addNumber(this, hpText(values_.hp), hpSheet_, {0.83, 0.11});
        if (hpNumber_) hpNumber_->setScale(hpNumber_->getScale() * scale);
    }
}

void Card::setupStar(float scale) {
    const std::string image = frameImage("rank_star");
    // One sprite a star: a rank from a wild record must not fill the memory.
    const int stars = std::min(values_.quality, HIGHEST_STAR_RANK);
    // The image is checked before the texture is fetched, since the star's size is needed to lay
    // out the row.
    if (stars <= 0 || !Files::exists(image)) return;
    const Size star = TextureCache::get(image)->getSize();
    // The row is as wide as its stars together: three stars 40 wide make a box of 120 with stars
    // at 0, 40 and 80. Scaling the box scales them all.
    Node* row = place(*this, makeBox({stars * star.width, star.height}), {.at = at(0.5, 0.95), .scale = scale});
    for (int i = 0; i < stars; ++i) {
        addSprite(*row, image, {.at = Point(i * star.width, 0), .anchor = anchors::BOTTOM_LEFT});
    }
}

std::string Card::frameImage(std::string_view name) const {
    return format("Res/card_frame/%s%s.png", small_ ? "small/" : "big/", name);
}

// Each icon has two pictures. Colours up to 3 use number 1 and higher ones number 2, so icon "a"
// with colour 4 is "a-2.png" at full size and "sa-2.png" when small.
std::string Card::artImage() const {
    return format(small_ ? "Res/card/small/s%s-%i.png" : "Res/card/big/%s-%i.png", values_.icon,
                  values_.color > LAST_PLAIN_COLOR ? 2 : 1);
}

std::string Card::attackBadgeImage() const {
    return frameImage(format("attack_%i_%i", values_.attackType, values_.color));
}

// The fraction is measured on the parent: {0.5, 0.4} is the middle of a badge, slightly below half
// its height.
AtlasLabel* Card::addNumber(Node* parent, std::string_view text, std::string_view sheet, Point fraction) const {
    if (!parent || !Files::exists(sheet)) return nullptr;
    return place(*parent, AtlasLabel::create(text, sheet, NUMBER_CELL, ' '),
                 {.at = parent->at(fraction.x, fraction.y), .scale = small_ ? 0.5 : 1});
}

// ---- Changes ----

void Card::setHP(int hp) {
    values_.hp = hp;
    if (!hpNumber_) return;
    // The sheet is applied on each call, because setHPTextureAtlas only notes the new one and
    // leaves the label alone.
    hpNumber_->setImage(hpSheet_);
    hpNumber_->setString(hpText(hp));
}

void Card::setAtk(int attack) {
    values_.attack = attack;
    if (attackNumber_) attackNumber_->setString(std::to_string(attack));
}

void Card::setCost(int cost) {
    values_.cost = cost;
    if (costNumber_) costNumber_->setString(std::to_string(cost));
}

// Turns the hit points green whatever the new maximum is, and leaves the current value as it was.
void Card::setHPMax(int maximum) {
    values_.hpMax = maximum;
    setHPTextureAtlas();
}

void Card::setHPTextureAtlas() {
    hpSheet_ = GREEN_NUMBERS;
}

void Card::setAttackTextureAtlas(int attack) {
    // Stored as well as applied, so that shelling draws the new attack label in blue too.
    attackSheet_ = BLUE_NUMBERS;
    if (attackNumber_) attackNumber_->setImage(attackSheet_);
    setAtk(attack);
}

void Card::setCostTextureAtlas(int cost) {
    // Not stored: a cost label is built by setupIcon alone, in white, and shelling does not bring
    // it back.
    if (costNumber_) costNumber_->setImage(GREEN_NUMBERS);
    setCost(cost);
}

void Card::setCard(std::string_view image) {
    // The plain sprite of setupBattle fails this cast and stays as it is. After shelling the art
    // is masked, so it can be swapped even though the card is small.
    auto* masked = dynamic_cast<CUSpriteMask*>(art_.get());
    if (!masked || !Files::exists(image)) return;
    // The anchor differs between layouts, bottom left at full size and the centre elsewhere, so it
    // is carried across the update to keep the art in place.
    const Point anchor = masked->getAnchorPoint();
    masked->update(image);
    masked->setAnchorPoint(anchor);
}

// Changes the sprite's image only; the card keeps the size it took when it was laid out.
void Card::setBackground(std::string_view image) {
    if (background_ && Files::exists(image)) background_->setImage(image);
}

}  // namespace tarnox
