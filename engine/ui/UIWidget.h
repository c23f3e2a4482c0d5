#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

/// A part of a `UILayer`: a panel, an image, a button, a label or a loading bar.
///
/// Its position is its centre, and its children are placed from there. So its node's bounding box says nothing about
/// what it covers; ask `hitTest`.
class UIWidget : public Node {
public:
    /// A panel only groups its children.
    static UIWidget* createPanel(Size size);
    static UIWidget* createImage(std::string_view image);

    /// A button starts with its touches on; `setTouchEnabled(false)` disables it.
    static UIWidget* createButton(std::string_view image, std::string_view pressedImage);

    /// `anchor` is the point of the text that lies on the widget's position.
    static UIWidget* createLabel(std::string_view text, std::string_view font, float fontSize,
                                 Point anchor = anchors::CENTER);

    /// Fills from the left, and starts full.
    static UIWidget* createLoadingBar(std::string_view image);

    explicit UIWidget(Node* face);

    const std::string& getName() const { return name_; }
    void setName(std::string_view name) { name_ = name; }

    /// Each of these acts on its own kind of widget and leaves the other kinds alone.
    void setImage(std::string_view image);
    void setText(std::string_view text);
    std::string getText() const;
    void setPercent(int percent);
    int getPercent() const;

    void setColor(Color color) override;

    /// Called when a finger goes down on the widget, and when it lifts there. They may take the widget.
    void onPress(Callback<Node*> action) { pressAction_ = std::move(action); }
    void onRelease(Callback<Node*> action) { releaseAction_ = std::move(action); }

    /// True when the widget covers this screen point.
    bool hitTest(Point world) const;

private:
    friend class UILayer;

    void showPressed(bool pressed);

    Node* face_;
    std::string name_;
    std::string image_;
    std::string pressedImage_;
    Callback<Node*> pressAction_;
    Callback<Node*> releaseAction_;
};

}  // namespace engine
