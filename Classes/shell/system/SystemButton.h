#pragma once

#include "Helper/Prelude.h"
#include "engine/scene/Node.h"

namespace tarnox {

/// One entry of the system menu: a picture that answers a tap with its action.
///
/// The entry is as large as its picture and placed by its centre, while the picture is centred on the entry's own
/// origin; so the visible entry lies half its size left of and below the point that it is given.
class SystemButton : public Node {
public:
    /// `tapped` gets the entry and the event code.
    static SystemButton* create(Callback<Node*, int> tapped, std::string_view image);
    bool init(Callback<Node*, int> tapped, std::string_view image);

    /// The part that takes the touches, to switch off or to look at.
    ControlButton& control() const { return *control_; }

private:
    void touchUpInside(Node* sender, int event);

    ControlButton* control_ = nullptr;
    Callback<Node*, int> tapped_;
    NineSliceSprite* background_ = nullptr;
};

}  // namespace tarnox
