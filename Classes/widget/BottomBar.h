#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace engine {
struct Payload;
}

namespace tarnox {

enum BARTYPE {
    BAR_NORMAL,  ///< Strength, power and the buttons.
    BAR_ARENA,   ///< Power, the arena tickets and the buttons.
    BAR_BUTTONS_ONLY,
    BAR_GAUGES_ONLY,
};

/// The tags of the four buttons, then the two gauges as "SYNC_POP" names them.
enum BOTTOMBAR_BUTTONTYPE {
    BOTTOMBAR_MALL,
    BOTTOMBAR_CARD,
    BOTTOMBAR_PROPS,
    BOTTOMBAR_MENU,
    BOTTOMBAR_AP,
    BOTTOMBAR_BP
};

/// The strip along the bottom of the major screens: the player's gauges, and buttons for shop, cards, bag and menu.
///
/// While it is on the stage it offers a refill when a gauge is tapped or runs short. Given a `back` action, its last
/// button returns; without one it opens the system menu.
class BottomBar : public Node {
public:
    static constexpr int PRIORITY = -2;

    static BottomBar* create(Callback<> back = {}, BARTYPE kind = BAR_NORMAL, int priority = PRIORITY);
    static BottomBar* createArena(Callback<> back);
    static BottomBar* createUnusual(Callback<> back, BARTYPE kind = BAR_BUTTONS_ONLY);
    bool init(Callback<> back, BARTYPE kind, int priority);

    int getTicket() const { return ticket_; }
    void setTicket(int count);

    /// These only show a value; a negative one offers a refill.
    void setStrength(int value);
    void setPower(int value);

    /// Switches the buttons and the gauges on or off.
    void setTouchEnabel(bool on);

    bool touchBegan(const Touch& touch) override;

private:
    /// The widgets are null in a bar that does not show this gauge.
    struct Gauge {
        BOTTOMBAR_BUTTONTYPE type{};
        int maximum = 0;
        UIWidget* bar = nullptr;
        UIWidget* label = nullptr;
        Node* tapArea = nullptr;
    };

    void setupPanels(BARTYPE kind);
    void setupGauges(BARTYPE kind);
    void setupGauge(Gauge& gauge, std::string_view name, std::string_view suffix, double column);
    void setupButtons();

    void show(const Gauge& gauge, int value);
    void refresh();
    void refillAsked(const Payload& payload);
    void offerRefill(const Gauge& gauge);
    void buttonTapped(Node* button);
    void leaveByMenuButton();

    Callback<> back_;
    UILayer* layer_ = nullptr;
    UIWidget* ticketLabel_ = nullptr;
    Gauge strength_{BOTTOMBAR_AP};
    Gauge power_{BOTTOMBAR_BP};
    int ticket_ = 0;
};

}  // namespace tarnox
