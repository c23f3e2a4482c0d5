/*
 * Lays out rewards as a row of evenly spaced icons, with names beneath them if the style gives a
 * name size. Each gain becomes an icon, or a button around it when it is a card that can be
 * tapped; `makeIconRow` places them, and the names are then fitted to the icons' positions.
 */
#include "widget/RewardRow.h"

#include "Helper/CUTools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "widget/CUPopupLayer.h"
#include "widget/Layout.h"

namespace tarnox {
namespace {

/// In icon widths and heights.
constexpr double PITCH = 1.4;
constexpr double NAMED_ICON_RISE = 0.7;

Node* makeRewardIcon(const Dictionary& gain, const Callback<const Dictionary&>& cardTapped) {
    Sprite* icon = CUTools::GetResIconForDic(gain);
    if (!cardTapped || (!gain.has("d") && gain.getInt("t") != GAIN_CARD)) return icon;
    // The callback holds its own copies of `cardTapped` and `gain`, so it does not depend on the
    // caller's list after the row is built.
    return makeIconButton(icon, {icon, [cardTapped, gain] { cardTapped(gain); }}, CUPopupLayer::BUTTON_PRIORITY);
}

}  // namespace

Node* makeRewardRow(const std::vector<Dictionary>& gains, const RewardRowStyle& style) {
    std::vector<Node*> icons;
    icons.reserve(gains.size());
    for (const Dictionary& gain : gains) icons.push_back(makeRewardIcon(gain, style.cardTapped));
    Node* row = makeIconRow(icons);
    if (style.nameSize <= 0) return row;

    for (std::size_t i = 0; i < icons.size(); ++i) {
        Node* icon = icons[i];
        // Makes room for the name, which is placed at height 0: an icon 100 high is centred at 70
        // and spans 20 to 120.
        icon->setPositionY(NAMED_ICON_RISE * icon->height());
        Label* name =
            addLabel(*row, gains[i].getString("n"), verdana(style.nameSize), {.at = Point(icon->getPositionX(), 0)});
        // A long name would run into its neighbours.
        const float room = (PITCH - 0.05) * icon->width();
        // Beside icons 100 wide a name has 135, so one of 180 shrinks to 0.75. A single icon has
        // no neighbours and its name keeps its size.
        if (icons.size() > 1 && name->width() > room) name->setScale(room / name->width());
        row->setContentSize({row->width(), icon->height() + name->height()});
    }
    return row;
}

Node* makeIconRow(const std::vector<Node*>& icons) {
    Node* row = makeBox({});
    for (std::size_t i = 0; i < icons.size(); ++i) {
        Node* icon = icons[i];
        if (!icon) continue;
        // Three icons 100 wide are centred at 50, 190 and 330 in a row of 380. The step uses the
        // icon's own width, so even spacing needs equal icons. A null icon leaves its place empty.
        place(*row, icon, {.at = icon->at(0.5 + PITCH * i, 0.5)});
        row->setContentSize({(1 + PITCH * (icons.size() - 1)) * icon->width(), icon->height()});
    }
    return row;
}

ControlButton* makeIconButton(Node* icon, Callback<Node*, int> tapped, int priority) {
    ControlButton* button = makeImageButton("Res/race/race-0.png", std::move(tapped), priority);
    button->setContentSize(icon->getContentSize());
    // Hides the button's own image, which only gives the touch area its body; the icon added below
    // is what the player sees.
    button->setOpacity(0);
    place(*button, icon, {.at = button->center(), .anchor = anchors::CENTER});
    return button;
}

}  // namespace tarnox
