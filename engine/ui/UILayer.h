#pragma once

#include <string_view>

#include "engine/scene/Layer.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// Holds widgets and takes the touches for them, at its own priority: the frontmost visible widget with its touches on
/// gets a touch, and the layer swallows it. All other touches pass.
///
/// A layout file is one widget as a JSON object. Every member may be left out:
///
///     {"type": "panel", "name": "gauges", "x": 0, "y": 0, "width": 400, "height": 90, "visible": true, "children": [
///         {"type": "image", "image": "Res/frame.png", "scale": 1},
///         {"type": "button", "image": "Res/up.png", "pressed": "Res/down.png"},
///         {"type": "label", "text": "0", "font": "Verdana", "size": 20, "align": "left", "color": [255, 255, 0]},
///         {"type": "loadingBar", "image": "Res/fill.png"}]}
///
/// "align" ("left", "center" or "right") names the point of a label that lies at its x.
class UILayer : public Layer {
public:
    static UILayer* create(int touchPriority);
    explicit UILayer(int touchPriority);

    /// Adds the widgets of a layout file and returns their root: an empty panel when the file is missing or malformed.
    UIWidget* load(std::string_view layoutFile);

    /// The widget of this name, at any depth. A name that the layout lacks gives a log line and a panel that is not
    /// shown, never null.
    UIWidget* getWidgetByName(std::string_view name);

    void setTouchEnabled(bool enabled) override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    void onExit() override;

private:
    Ref<UIWidget> letGo();

    WeakRef<UIWidget> pressed_;
    Ref<UIWidget> substitute_;
};

}  // namespace engine
