#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// The feature entries of the home hub.
enum BUTTONTYPE { BUTTON_MAP, BUTTON_UPGRADE, BUTTON_HOLY, BUTTON_ARENA, BUTTON_UNFIGHT };

/// The standard action button: an icon on a glowing background.
///
/// Its action runs when the click effect has ended. Until then it holds the busy flag and shields the screen, so one
/// tap never starts two actions. Its face is centred on its own origin: the position is the face's upper-right corner.
class CUButton : public Node {
public:
    /// May take the button and the event code, only the button, or nothing.
    using Tapped = Callback<Node*, int>;

    /// While it is locked, a button with a lock message answers a tap with that message.
    static CUButton* create(Tapped tapped, std::string_view icon, std::string_view lockedIcon = {},
                            std::string_view lockMessage = {}, bool locked = false);
    /// Starts locked.
    static CUButton* create(Tapped tapped, BUTTONTYPE type, std::string_view lockMessage);
    static CUButton* create(Tapped tapped, std::string_view background, std::string_view icon,
                            std::string_view lockedIcon, std::string_view lockMessage, bool locked);
    bool init(Tapped tapped, std::string_view background, std::string_view icon, std::string_view lockedIcon,
              std::string_view lockMessage, bool locked);
    ~CUButton() override;

    void setLock(bool locked);
    void setTitleIcon(std::string_view image);

    void setTouchEnabled(bool enabled) override;
    void setTouchPriority(int priority) override;

private:
    void touchUpAction();
    void callback();

    Tapped tapped_;
    NineSliceSprite* background_ = nullptr;
    Sprite* icon_ = nullptr;
    ControlButton* control_ = nullptr;
    std::string iconImage_;
    std::string lockedIconImage_;
    std::string lockMessage_;
    bool locked_ = false;
    bool clicking_ = false;
};

}  // namespace tarnox
