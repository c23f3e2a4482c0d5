#pragma once

#include "Helper/Prelude.h"
#include "engine/ui/ScrollView.h"

namespace tarnox {

/// Whether the box scrolls to the start of each new text, or leaves the offset alone (and so starts at the bottom).
enum ScrollLabelDirection { SCROLL_LABEL_TOP, SCROLL_LABEL_KEEP };

/// A box, centred on its position, in which the player scrolls through a long text.
///
/// The first text fixes the height that scrolls. Start with an empty one to have the height follow each later text.
class CUScrollLabelTTF : public Node {
public:
    static CUScrollLabelTTF* create(Size size, std::string_view text, ScrollLabelDirection direction);
    bool init(Size size, std::string_view text, ScrollLabelDirection direction);

    void setString(std::string_view text);

    ScrollView* getScrollView() const { return scrollView_; }
    Node* getContainer() const { return scrollView_->getContainer(); }
    Label* getLabel() const { return label_; }
    ScrollLabelDirection getDirection() const { return direction_; }
    void setDirection(ScrollLabelDirection direction) { direction_ = direction; }

private:
    ScrollView* scrollView_ = nullptr;
    Label* label_ = nullptr;
    ScrollLabelDirection direction_ = SCROLL_LABEL_TOP;
};

}  // namespace tarnox
