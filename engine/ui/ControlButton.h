#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// The event codes that a control's action is called with.
inline constexpr int TOUCH_DOWN = 1;
inline constexpr int TOUCH_UP_INSIDE = 32;

/// Takes the sender and the event code, only the sender, or nothing.
using ControlAction = Callback<Node*, int>;

enum class ControlState { Normal, Highlighted, Disabled };

/// Whether a button swells under the finger. Only drawing sees it: the scale and the touch area stay as they are.
enum class Zoom { Off, On };

/// A button on a nine-slice background, centred on its position. It has the background's size until it is given one.
///
///     addChild(ControlButton::create("Res/ok.png", {this, &Screen::confirm}, Zoom::Off))->setTouchPriority(-17);
///
/// It swallows the touches that begin on it, at priority 1, unless it is disabled, hidden, at scale 0 or clipped away.
class ControlButton : public Node {
public:
    static constexpr int DEFAULT_PRIORITY = 1;

    /// `tapped` is called when the finger lifts inside the button.
    static ControlButton* create(std::string_view image, ControlAction tapped = {}, Zoom zoom = Zoom::On);
    static ControlButton* create(NineSliceSprite* background, ControlAction tapped = {}, Zoom zoom = Zoom::On);
    ControlButton(NineSliceSprite* background, ControlAction tapped, Zoom zoom);

    /// Adding the same action for the same event again does nothing.
    void addAction(ControlAction action, int event = TOUCH_UP_INSIDE);
    void setZoomOnTouchDown(bool zoom) { zoom_ = zoom ? Zoom::On : Zoom::Off; }

    /// Sets a state's background and returns it, for tinting or decorating. A state without one shows the normal one.
    NineSliceSprite* setBackground(ControlState state, std::string_view image);
    NineSliceSprite* setBackground(ControlState state, NineSliceSprite* background);
    NineSliceSprite* getBackground(ControlState state = ControlState::Normal) const;

    /// Puts a title in the middle and returns its label, for a colour or another anchor.
    Label* setTitle(std::string_view text, std::string_view font, float fontSize);
    Label* getTitleLabel() const { return titleLabel_; }

    /// Changes the text of the title for one state. A state without a text of its own shows the normal one.
    void setTitleText(std::string_view text, ControlState state = ControlState::Normal);

    /// A disabled button takes no touches, and shows its disabled background if it has one.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    /// A highlighted button keeps the look that it has under the finger, until it is told otherwise.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    /// A flag for the owner of a two-way button; it changes nothing in the look.
    bool isSelected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }

    /// The state that is on show.
    ControlState getState() const;

    /// Stretches the backgrounds of all states.
    void setContentSize(Size size) override;

    /// The colour tints the backgrounds; the opacity fades them and the title, but no other child.
    void setColor(Color color) override;
    void setOpacity(int opacity) override;

    void setTouchEnabled(bool enabled) override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    void onExit() override;
    void drawTree(Renderer& renderer, const Transform& toWorld) override;

private:
    struct Look {
        Ref<NineSliceSprite> background;
        std::optional<std::string> title;
    };
    struct Binding {
        ControlAction action;
        int event = 0;
    };

    Look& look(ControlState state) { return looks_[static_cast<std::size_t>(state)]; }
    const Look& look(ControlState state) const { return looks_[static_cast<std::size_t>(state)]; }
    void refresh();
    void letGo();
    void send(int event);

    std::array<Look, 3> looks_;
    Ref<Label> titleLabel_;
    std::vector<Binding> bindings_;
    std::optional<int> touchId_;
    Zoom zoom_;
    bool stretched_ = false;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool selected_ = false;
    bool pressed_ = false;
};

}  // namespace engine
