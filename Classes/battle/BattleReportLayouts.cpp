// What the report shows: its three layouts, the reward icons and the page of won cards.

#include "battle/BattleReport.h"
#include "battle/BattleReportRoutes.h"
#include "battle/rules/PassCondition.h"
#include "engine/ui/Menu.h"
#include "widget/Card.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr Color4 DIMMER{0, 0, 0, 200};
constexpr Color PRESSED_TINT{166, 166, 166};
// The total that `setupStageVerdict` hands to `GetStars`, next to the "star" count of the result.
constexpr int STAGE_STARS = 3;
constexpr int ROUTES_IN_A_ROW = 3;
constexpr int FIRST_CARD_TAG = 10;
// `animation` reads this tag back from the panel to choose the height of the reward row.
constexpr int VERSUS_PANEL_TAG = 50;
// A chest and its light have the same offset from their first tags: the third pair has 102 and
// 302.
constexpr int FIRST_CHEST_TAG = 100;
constexpr int FIRST_LIGHT_TAG = 300;

// The scales are absolute, so a node ends at scale 1 whatever it had before. Use it on nodes that
// are placed at full size.
Action* pop() {
    return act::sequence(
        {act::easeExponentialOut(act::scaleTo(0.1f, 0.9f)), act::easeExponentialOut(act::scaleTo(0.1f, 1))});
}

std::string routeImage(int tag) {
    // The pictures are numbered in the order of `ReportRoute`: tag 203, `ROUTE_GROWTH`, loads
    // pvp_goto_btn_3.png. Reordering the enum would change which picture a button gets.
    return format("Res/battle/pvp_goto_btn_%d.png", tag - ROUTE_MALL);
}

/// Where to go for what a stage's condition asks.
std::optional<ReportRoute> routeFor(int conditionId) {
    switch (conditionId) {
        case PASS_STARS_AT_MOST:
        case PASS_CARDS_OF_STARS: return ROUTE_MALL;
        case PASS_KILL_ALL:
        case PASS_WITHIN_ROUNDS:
        case PASS_FEW_LOSSES:
        case PASS_CARDS_OF_COLOR:
        case PASS_KING_HP: return ROUTE_GROWTH;
        case PASS_CARDS_OF_RACE:
        case PASS_WITH_CARD:
        case PASS_SMALL_DECK: return ROUTE_DECK;
        // A condition without a route leaves the advice with the "again" button alone.
        default: return std::nullopt;
    }
}

MenuItem* makeMenuItem(std::string_view image, Callback<Node*> tapped) {
    // Both states share one picture, so the tint on the selected one, about 65% of full
    // brightness, is what shows a press.
    MenuItem* item = MenuItem::create(image, image, std::move(tapped));
    item->getSelectedImage()->setColor(PRESSED_TINT);
    return item;
}

/// The prompt at the foot of a panel, `rise` of its own heights up.
void addContinuePrompt(Node& panel, const TextStyle& style, double rise = 1) {
    Label* prompt = addLabel(panel, tr("string_continue"), style);
    // The height is known only once the label exists, hence the late placing. With a `rise` of
    // 0.7, a label 30 high sits at 21.
    prompt->setPosition(panel.width() / 2, rise * prompt->height());
}

Sprite* getResIcon(const Dictionary& gain) {
    const int type = gain.getInt("t");
    const int value = gain.getInt("v");
    const std::string image = gain.getString("i");
    // The order matters: the type is tested before "s", so a card or a gain of `GAIN_PIECES`
    // ignores an "s" that it carries.
    if (type == GAIN_CARD) return CUTools::GetIcon(image, 0, value);
    if (type == GAIN_PIECES) return CUTools::GenIcon(format("Res/pieces/%s.png", image), 0, value, 0);
    if (gain.has("s")) return CUTools::GetPiecesIcon(image, 0, value, gain.getInt("s"));
    return CUTools::GetResIcon(type, value, image);
}

}  // namespace

std::string BattleReport::getBackgroundFile(std::string_view name, bool passed) const {
    // A defeat gives "lose" whatever `passed` says. Only a won battle is split into "win" and
    // "failed", so layouts that pass true need just the win and lose pictures.
    return format("Res/battle/%s_background_%s.png", name, !won_ ? "lose" : passed ? "win" : "failed");
}

void BattleReport::setupPanel(std::string_view name, bool passed, Point position) {
    // The other set-up steps add to `background_` without testing it, so each layout calls this
    // before them.
    background_ = addSprite(*this, getBackgroundFile(name, passed), {.at = position});
    playEffectMusic(won_ && passed ? "victory.mp3" : "losing.mp3");
}

void BattleReport::addConfetti(double y) {
    for (const double x : {0.4, 0.58}) {
        addParticles(*background_, won_ ? "effect/particle/BATTLE_WIN.plist" : "effect/particle/BATTLE_LOSE.plist",
                     {.at = background_->at(x, y), .scale = 1});
    }
}

void BattleReport::setupUnusual() {
    addChild(ColorLayer::create(DIMMER));
    setupPanel("unusual", true, screenCenter());
    addLabel(*background_, tr("Battle_get"), verdana(28), {.at = background_->at(0.3, 0.6)});
    addContinuePrompt(*background_, verdana(24), 0.7);
    addConfetti(0.7);
}

// ---- A stage ----

void BattleReport::setupStage() {
    const bool passed = result_.getBool("ispass");
    setupPanel("common", passed, onScreen(0.5, 0.54));
    // The advice is for a battle that was won without meeting the stage's condition. A pass and a
    // defeat both get the verdict.
    won_ && !passed ? setupStageAdvice() : setupStageVerdict();
    addContinuePrompt(*background_, verdana(18, palette::LIGHT_BLUE));
    addLabel(*background_, tr("Battle_get"), verdana(28, palette::LIGHT_BLUE),
             {.at = background_->at(0.17, 0.3), .anchor = anchors::BOTTOM_LEFT});
}

void BattleReport::setupStageVerdict() {
    Sprite& panel = *background_;
    const char* mark = won_ ? "Res/battle/battle_map_result_complete.png" : "Res/battle/battle_map_result_fail.png";
    addSprite(panel, mark, {.at = panel.at(0.75, 0.55)})->runAction(pop());
    place(panel, CUTools::GetStars(STAGE_STARS, result_.getInt("star")), {.at = panel.at(0.5, 0.75), .scale = 2});
    // Anchored at its lower left corner, the box spans 17% to 62% of the panel's width and 40% to
    // 70% of its height, which keeps the text under the stars at 75%.
    const Size box(0.45 * panel.width(), 0.3 * panel.height());
    addLabel(panel, result_.getString("condition"),
             verdana(24, palette::LIGHT_BLUE).boxed(box, Align::Left, VAlign::Center),
             {.at = panel.at(0.17, 0.4), .anchor = anchors::BOTTOM_LEFT});
}

void BattleReport::setupStageAdvice() {
    Sprite& panel = *background_;
    const Size box(0.8 * panel.width(), 0.2 * panel.height());
    addLabel(panel, result_.getString("condition"), verdana(24, palette::RED).boxed(box, Align::Center, VAlign::Center),
             {.at = panel.at(0.5, 0.6)});

    std::vector items{makeMenuItem("Res/battle/common_again_btn.png", {this, &BattleReport::proceed})};
    if (const std::optional<ReportRoute> route = routeFor(result_.getInt("condition_id"))) {
        // The route is captured by copy, since the tap comes long after this block has ended.
        items.push_back(makeMenuItem(routeImage(*route), {this, [this, route] { gotoScene(*route); }}));
    }
    place(panel, Menu::create(items), {.at = panel.at(0.5, 0.43)})->alignItemsHorizontally(0.01f * panel.width());
}

// ---- Against another player ----

void BattleReport::setupVersus() {
    // Added before the panel, so that it darkens the scene behind the report and not the report
    // itself.
    addChild(ColorLayer::create(DIMMER));
    setupPanel("pvp", true, screenCenter());
    background_->setTag(VERSUS_PANEL_TAG);
    addLabel(*background_, tr("Battle_get"), verdana(28), {.at = background_->at(0.3, 0.78)});
    addLabel(*background_, tr(won_ ? "Battle_flop" : "Battle_noStrength"), verdana(28),
             {.at = background_->at(0.3, 0.45)});
    addConfetti(0.9);
    // This has to come before the test of `chests_`. A defeat makes no chests, and a victory may
    // have none either; in both cases nothing is left to pick, and `allowClosing` replaces the
    // `Waiting` that `setupChests` sets.
    won_ ? setupChests() : setupRoutes();
    if (chests_.empty()) allowClosing();
}

void BattleReport::setupRoutes() {
    const Sprite& panel = *background_;
    for (int i = 0; i < std::ssize(REPORT_ROUTES); ++i) {
        Sprite* button = addSprite(*this, routeImage(ROUTE_MALL + i), {.tag = ROUTE_MALL + i});
        const int column = i % ROUTES_IN_A_ROW;
        const int row = i / ROUTES_IN_A_ROW;
        // The offsets are fractions of the button's own size, counted from a point 17% of the
        // panel's height below its position. Button 4 has column 1 and row 1: no shift sideways,
        // and 1.14 button heights down.
        button->setPosition(panel.getPosition() - panel.at(0, 0.17) + button->at(1.05 * (column - 1), -1.14 * row));
        routeButtons_.push_back(button);
    }
}

void BattleReport::setupChests() {
    const float y = background_->getPositionY() - 0.28f * background_->height();
    const float right = onScreen(1, 0).x;
    for (int i = 0; i < std::ssize(pvpGains_); ++i) {
        Sprite* chest = Sprite::create("Res/battle/pvp_gain_bg.png");
        // The second chest is the one in the middle. With chests 200 wide on a screen of 1136, the
        // first three lie at -240, 0 and 240 from the centre; a fourth at 480 would reach 580,
        // past the edge at 568, and ends the loop.
        const Point position(screenCenter().x + 1.2 * chest->width() * (i - 1), y);
        // A chest past the screen's edge could be neither seen nor picked; the prizes of those that fit are shown.
        if (position.x + chest->width() / 2 > right) break;
        // The light goes in before its chest, so the chest is drawn over it.
        chestLights_.emplace_back(addParticles(*this, "effect/particle/BATTLE_GAIN_LIGHT.plist",
                                               {.at = position, .scale = 1.1, .tag = FIRST_LIGHT_TAG + i}));
        chests_.emplace_back(place(*this, chest, {.at = position, .tag = FIRST_CHEST_TAG + i}));
        chest->runAction(pop());
    }
    chestState_ = ChestState::Waiting;
}

void BattleReport::allowClosing() {
    addContinuePrompt(*background_, verdana(24));
    chestState_ = ChestState::Done;
}

// ---- Rewards ----

void BattleReport::animation() {
    // Each icon's action calls this method again when its pop is over, so the rewards appear one
    // by one. The chain ends here, at once when there are no gains.
    if (gainIndex_ >= gains_.size()) return;
    Sprite* icon = getResIcon(gains_[gainIndex_]);
    const double pitch = 1.2 * icon->width();
    // This is the x of the first icon's position. With three icons 100 wide on a panel of 800, the
    // pitch is 120 and they stand at 270, 390 and 510. Each call measures its own icon, so the
    // spacing is even only among icons of equal width.
    const double left = (background_->width() - pitch * static_cast<double>(gains_.size()) + icon->width()) / 2;
    const double y = background_->getTag() == VERSUS_PANEL_TAG ? 0.6 * background_->height() : icon->height();
    // The index advances after its old value has placed the icon, so the next call finds the next
    // gain.
    place(*background_, icon, {.at = Point(left + pitch * static_cast<double>(gainIndex_++), y)})
        ->runAction(act::sequence({pop(), act::call(this, &BattleReport::animation)}));
}

void BattleReport::setupShowCard() {
    addSubPageBackground(*this);
    Sprite* title = addSprite(*this, "Res/battle/battle_get_card.png");
    title->setPosition(onScreen(0.5, 1) - title->at(0, 1));
    const int count = static_cast<int>(wonCards_.size());
    for (int i = 0; i < count; ++i) {
        Card* card = place(*this, Card::createCard(wonCards_[i]), {.scale = 0.8, .tag = FIRST_CARD_TAG + i});
        // The bounding box includes the scale of 0.8, so the gap fits the cards as they are drawn.
        const double pitch = 1.1 * card->boundingBox().size.width;
        // Dividing by 2.0 keeps an even number of cards centred: four stand at -1.5, -0.5, 0.5 and
        // 1.5 pitches.
        card->setPosition(onScreen(0.5, 0.45) + Point(pitch * (i - (count - 1) / 2.0), 0));
        cardPictures_.push_back(card);
    }
}

}  // namespace tarnox
