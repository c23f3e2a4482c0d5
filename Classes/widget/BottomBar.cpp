/*
 * Loads the bar from a JSON layout, shows the panels its kind calls for and connects gauges and
 * buttons. Player values reach the gauges through show, either from refresh or from the public
 * setters. A negative value, a tap on a gauge and the "SYNC_POP" notification all end in
 * offerRefill. Button taps take the LockNode lock first and then change the scene. The layout must
 * be loaded before the setup methods run, since they look up their widgets in it by name.
 */
#include "widget/BottomBar.h"

#include <algorithm>

#include "Helper/NetConnect.h"
#include "Helper/Seams.h"
#include "Helper/SimpleAudioEngineHelper.h"
#include "engine/base/Notifications.h"
#include "engine/data/Format.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/input/Touch.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/UILayer.h"
#include "widget/Information.h"
#include "widget/Layout.h"
#include "widget/LockNode.h"
#include "widget/Refill.h"

namespace tarnox {
namespace {

constexpr Size TAP_AREA{165, 60};
/// In widths of a tap area.
constexpr double FIRST_COLUMN = 0.15;
// The columns lie 1.05 widths apart, 173.25 points for areas 165 wide, so the two tap areas stay
// 8.25 points clear of each other.
constexpr double SECOND_COLUMN = 1.2;

struct ButtonEntry {
    BOTTOMBAR_BUTTONTYPE tag;
    std::string_view widget;
    NOTIFY_TYPE badge;
    /// How far the badge lies from the right edge of the screen, in button widths and in its own widths.
    double buttonWidths;
    double badgeWidths;
};

constexpr ButtonEntry BUTTONS[] = {
    {BOTTOMBAR_MALL, "Button_mall", NOTIFY_DRAWCARD, 3.68, 0},
    {BOTTOMBAR_CARD, "Button_card", NOTIFY_CARDNEST, 2.51, 0.5},
    {BOTTOMBAR_PROPS, "Button_props", NOTIFY_BAGDEBRIS, 1.51, 0.5},
    {BOTTOMBAR_MENU, "Button_menu_return", NOTIFY_SYSTEMBUBBLE, 0.51, 0.5},
};

const Refill& refillOf(BOTTOMBAR_BUTTONTYPE gauge) {
    return gauge == BOTTOMBAR_AP ? Refill::STRENGTH : Refill::POWER;
}

/// A route that fails changes no screen, so nothing else would end the lock.
Callback<> unlocker() {
    return {runningScene(), [] { LockNode::unlock(); }};
}

}  // namespace

BottomBar* BottomBar::create(Callback<> back, BARTYPE kind, int priority) {
    return make<BottomBar>(std::move(back), kind, priority);
}

BottomBar* BottomBar::createArena(Callback<> back) {
    return create(std::move(back), BAR_ARENA);
}

BottomBar* BottomBar::createUnusual(Callback<> back, BARTYPE kind) {
    return create(std::move(back), kind);
}

bool BottomBar::init(Callback<> back, BARTYPE kind, int priority) {
    back_ = std::move(back);
    // One step apart from the bar's own listener: with the default priority of -2 the widgets get
    // -3, so the two never share a priority.
    layer_ = addChild(UILayer::create(priority - 1));
    layer_->load("Res/BottomBar.json");
    setupPanels(kind);
    setupGauges(kind);
    if (kind != BAR_GAUGES_ONLY) setupButtons();

    Notifications::observe("USERDATASYNC", {this, &BottomBar::refresh});
    Notifications::observe("SYNC_POP", {this, &BottomBar::refillAsked});
    listenForTouches(priority, true);
    return true;
}

void BottomBar::setupPanels(BARTYPE kind) {
    UIWidget* gauges = layer_->getWidgetByName("panel");
    UIWidget* buttons = layer_->getWidgetByName("Button_panel");
    gauges->setVisible(kind == BAR_NORMAL || kind == BAR_GAUGES_ONLY);
    layer_->getWidgetByName("panel_0")->setVisible(kind == BAR_ARENA);
    buttons->setVisible(kind != BAR_GAUGES_ONLY);
    // Measured from the lower right corner, so the buttons keep to it on any screen width: a panel
    // of 400 by 80 is put 200 to the left and 40 up.
    buttons->setPosition(onScreen(1, 0) + buttons->at(-0.5, 0.5));
    // The hidden gauge panel still gives the height, so the strip that claims touches is equally
    // high in each kind of bar.
    setContentSize({visibleSize().width, gauges->height()});

    if (kind != BAR_BUTTONS_ONLY) {
        addParticles(*layer_, "effect/particle/effect_crystal_1.plist", {.at = gauges->at(0.85, 0.2)});
    }
    addParticles(*layer_, "effect/particle/effect_crystal_2.plist", {.at = layer_->at(0.97, 0.04)});
}

void BottomBar::setupGauges(BARTYPE kind) {
    if (kind == BAR_ARENA) {
        setupGauge(power_, "power", "_0", FIRST_COLUMN);
        ticketLabel_ = layer_->getWidgetByName("Label_ticket");
        setTicket(0);
    } else if (kind != BAR_BUTTONS_ONLY) {
        setupGauge(strength_, "strength", "", FIRST_COLUMN);
        setupGauge(power_, "power", "", SECOND_COLUMN);
    }
    // Shows the current values at once instead of waiting for the first "USERDATASYNC". A gauge
    // that was not set up has no label and is passed over.
    refresh();
}

// Name and suffix select the widgets: "power" with "_0" finds LoadingBar_power_0, Label_power_0
// and Label_power_count_0. The maximum is read once here, so the printed limit and the percentage
// agree.
void BottomBar::setupGauge(Gauge& gauge, std::string_view name, std::string_view suffix, double column) {
    gauge.maximum = refillOf(gauge.type).maximum();
    gauge.bar = layer_->getWidgetByName(format("LoadingBar_%s%s", name, suffix));
    gauge.label = layer_->getWidgetByName(format("Label_%s%s", name, suffix));
    layer_->getWidgetByName(format("Label_%s_count%s", name, suffix))->setText(format(" / %d", gauge.maximum));
    // Fully transparent: it serves only as the shape that touchBegan tests.
    gauge.tapArea = place(*this, ColorLayer::create({255, 255, 255, 0}, TAP_AREA),
                          {.at = TAP_AREA.at(column, 0.35), .tag = gauge.type});
}

void BottomBar::setupButtons() {
    if (back_) layer_->getWidgetByName("Button_menu_return_icon")->setImage("Res/btn/main_btn_back.png");
    for (const ButtonEntry& entry : BUTTONS) {
        UIWidget* button = layer_->getWidgetByName(entry.widget);
        button->setTag(entry.tag);
        button->onRelease({this, &BottomBar::buttonTapped});
        // With a back action this button means return, so it gets no badge. The skip comes after
        // the tag and the handler are set, which it needs in either role.
        if (entry.tag == BOTTOMBAR_MENU && back_) continue;

        Information* badge = Information::create(entry.badge);
        // For a button 100 wide and a badge 40 wide, the card badge is placed 2.51 * 100 + 0.5 *
        // 40 = 271 points from the right edge.
        const double inset = entry.buttonWidths * button->width() + entry.badgeWidths * badge->width();
        place(*layer_, badge, {.at = Point(visibleSize().width - inset, button->height())});
    }
}

// ---- Gauges ----

void BottomBar::setTicket(int count) {
    // Kept even without a ticket label, so getTicket answers in any kind of bar.
    ticket_ = count;
    if (ticketLabel_) ticketLabel_->setText(std::to_string(count));
}

void BottomBar::setStrength(int value) {
    show(strength_, value);
}

void BottomBar::setPower(int value) {
    show(power_, value);
}

void BottomBar::show(const Gauge& gauge, int value) {
    if (gauge.label) {
        gauge.label->setText(std::to_string(value));
        // Multiplied in 64 bits so that a large value cannot overflow. 30 of 120 gives 25; 150 of
        // 120 gives 125 and is cut to 100; a negative value gives an empty bar, and a maximum of 0
        // is never divided by.
        const long long percent = gauge.maximum > 0 ? 100LL * value / gauge.maximum : 0;
        gauge.bar->setPercent(static_cast<int>(std::clamp(percent, 0LL, 100LL)));
    }
    // Applies to a gauge without widgets too, since the offer needs only its type. The refresh
    // during init comes before the bar is on the stage, so it opens no offer.
    if (value < 0 && isRunning()) offerRefill(gauge);
}

void BottomBar::refresh() {
    if (strength_.label) setStrength(playerState().getStrength());
    if (power_.label) setPower(playerState().getPower());
}

void BottomBar::refillAsked(const Payload& payload) {
    // Bars on screens that are not showing may observe the notification as well; only a running
    // one answers.
    if (!isRunning()) return;
    const int type = payload.data.getInt("type");
    if (type == BOTTOMBAR_AP) offerRefill(strength_);
    if (type == BOTTOMBAR_BP) offerRefill(power_);
}

void BottomBar::offerRefill(const Gauge& gauge) {
    refillOf(gauge.type).offer(*this);
}

// ---- Touches ----

void BottomBar::setTouchEnabel(bool on) {
    layer_->setTouchEnabled(on);
}

bool BottomBar::touchBegan(const Touch& touch) {
    // The widget layer's switch counts for the gauges too, so setTouchEnabel needs to set nothing
    // else.
    if (!layer_->isTouchEnabled()) return false;
    for (const Gauge* gauge : {&power_, &strength_}) {
        if (gauge->tapArea && gauge->tapArea->containsWorldPoint(touch.getLocation())) {
            playEffectMusic("button.mp3");
            offerRefill(*gauge);
        }
    }
    // The whole strip claims the touch, including the gaps between gauges and buttons.
    return containsWorldPoint(touch.getLocation());
}

void BottomBar::buttonTapped(Node* button) {
    playEffectMusic("button.mp3");
    // A true result means the lock was already held, so a second tap during a scene change ends
    // here.
    if (LockNode::lock()) return;
    switch (button->getTag()) {
        case BOTTOMBAR_MALL: NetConnect::pushScene(TARGET_MALL, unlocker()); break;
        case BOTTOMBAR_CARD: NetConnect::pushScene(TARGET_CARD, unlocker()); break;
        case BOTTOMBAR_PROPS: NetConnect::pushScene(TARGET_ITEMS, unlocker()); break;
        default: leaveByMenuButton();
    }
}

void BottomBar::leaveByMenuButton() {
    if (!back_) {
        if (Scene* menu = Seams::systemScene()) Director::shared().pushScene(menu);
    } else if (Seams::hubExists()) {
        back_();
    } else {
        NetConnect::replaceScene(TARGET_MAIN, unlocker());
    }
}

}  // namespace tarnox
