/*
 * Shows a popup over the war map with a stage's defender, and leads from there to the battle log
 * or into a battle. `popup` is the way in: it creates the layer, attaches it and runs the opening
 * animation, while `init` builds the content from `detail`. The handlers read the same record
 * again from `detail_`.
 */
#include "social/guild/GuildDefenderInfoLayer.h"

#include "battle/BattleScene.h"
#include "engine/ui/ScrollView.h"
#include "social/guild/GuildLogPopupLayer.h"
#include "widget/Kit.h"

namespace tarnox {
namespace {

constexpr int POPUP_Z = 10;
// The layer claims each touch that reaches it, so the card strip at -155 and the buttons at -160
// are set apart from its own -150 to get theirs first.
constexpr int TOUCH_PRIORITY = -150;
constexpr int STRIP_PRIORITY = -155;
constexpr int BUTTON_PRIORITY = -160;
constexpr int SHADE_Z = -10;
constexpr Color4 SHADE{30, 30, 30, 130};
constexpr float BUTTON_Y = 0.155f;
constexpr int ALL_LOG_LINES = 99;

}  // namespace

GuildDefenderInfoLayer* GuildDefenderInfoLayer::popup(Dictionary detail, Node* parent) {
    if (!parent) parent = runningScene();
    // Without a parent and without a running scene nothing is created, so callers must be ready
    // for a null result.
    if (!parent) return nullptr;
    GuildDefenderInfoLayer* popup = create(detail);
    popup->setScale(0.8f);
    parent->addChild(popup, POPUP_Z);
    popup->runAction(act::sequence({act::scaleTo(0.1f, 1.15f), act::scaleTo(0.1f, 1)}));
    return popup;
}

GuildDefenderInfoLayer* GuildDefenderInfoLayer::create(Dictionary detail) {
    return make<GuildDefenderInfoLayer>(detail);
}

bool GuildDefenderInfoLayer::init(Dictionary detail) {
    detail_ = detail;
    // It springs open from the middle of the screen.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(anchors::CENTER);
    setPosition(screenCenter());
    listenForTouches(TOUCH_PRIORITY, true);

    // The shade is larger than the screen because it scales with the popup: at the opening scale
    // of 0.8 it still spans 1.5 * 0.8 = 1.2 times the screen.
    const Size shaded = visibleSize() * 1.5f;
    place(*this, ColorLayer::create(SHADE, shaded),
          {.at = center() - Point(shaded.width / 2, shaded.height / 2), .z = SHADE_Z});
    Sprite* panel = addSprite(*this, "Res/guild/guild_defender_info_bg.png", {.at = center()});
    const Dictionary stage = detail.getDictionary("stage");
    addLabel(*panel, format("%s\tLV:%i", stage.getString("stage_name"), stage.getInt("user_level")), verdana(35),
             {.at = panel->at(0.5, 0.77)});
    addImageButton(*panel, "Res/guild/guild_button_log.png", {this, &GuildDefenderInfoLayer::logClicked},
                   BUTTON_PRIORITY, {.at = panel->at(0.25, BUTTON_Y)});
    addImageButton(*panel, "Res/guild/guild_button_combat.png", {this, &GuildDefenderInfoLayer::combatClicked},
                   BUTTON_PRIORITY, {.at = panel->at(0.5, BUTTON_Y)});
    addImageButton(*panel, "Res/guild/guild_button_cancel.png", {this, [this] { removeFromParent(); }}, BUTTON_PRIORITY,
                   {.at = panel->at(0.75, BUTTON_Y)});

    // One sample icon sets the height of the visible strip, so the height does not depend on the
    // defender having cards.
    const float height = CUTools::GetIcon("i101", 1, 0)->height();
    ScrollView* strip =
        ScrollView::create({visibleSize().width, height}, getScrollViewContainer(stage), ScrollDirection::Horizontal);
    strip->setTouchPriority(STRIP_PRIORITY);
    place(*panel, strip, {.at = panel->center() - Point(visibleSize().width / 2, height / 2)});
    return true;
}

Node* GuildDefenderInfoLayer::getScrollViewContainer(const Dictionary& stage) {
    Node* strip = makeBox({});
    const std::optional<Dictionary> king = stage.findDictionary("king");
    // The leader decides: without `king` the strip stays empty even if `card_idx` has records.
    if (!king) return strip;
    std::vector<Dictionary> cards{*king};
    for (const Dictionary& card : stage.getRecords("card_idx")) cards.push_back(card);
    float x = 0;
    float height = 0;
    for (const Dictionary& card : cards) {
        Sprite* icon = CUTools::GetIcon(card.getString("icon"), card.getInt("color"), 0);
        place(*strip, icon, {.at = Point(x, 0), .anchor = anchors::BOTTOM_LEFT});
        // Each icon starts where the last one ended: three icons 100 wide lie at 0, 100 and 200,
        // and the content becomes 300 wide, which gives the scroll view its range.
        x += icon->width();
        height = std::max(height, icon->height());
    }
    strip->setContentSize({x, height});
    return strip;
}

// ---- Handlers ----

void GuildDefenderInfoLayer::logClicked() {
    GuildLogPopupLayer::popup(GuildLogPopupLayer::getLogStringWithJson(detail_, ALL_LOG_LINES));
}

void GuildDefenderInfoLayer::combatClicked() {
    NetConnect::requestLoading(
        this,
        [this](Dictionary setup) {
            // The popup goes first, so the map is clear when the player comes back from the
            // battle. After this the callback uses just `setup`, none of the popup's members.
            removeFromParent();
            Director::shared().pushScene(BattleScene::scene(setup));
        },
        apiRequest("guild", "battle", {{"stage_id", detail_.getDictionary("stage").getInt("stage_id")}}));
}

}  // namespace tarnox
