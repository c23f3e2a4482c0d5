/*
 * Builds a widget tree from a layout record and leads one press at a time through it. Lookup by
 * name and the search for a touched widget share one walk, `findWidget`. A press starts in
 * `touchBegan`, which remembers its widget weakly, changes its look in `touchMoved`, and ends in
 * `letGo`, whether by a lift, a cancelled touch, disabling or leaving the stage. Only the lift can
 * run the release action.
 */
#include "engine/ui/UILayer.h"

#include <algorithm>
#include <ranges>

#include "engine/base/Log.h"
#include "engine/data/Dictionary.h"
#include "engine/input/Touch.h"

namespace engine {
namespace {

constexpr float DEFAULT_FONT_SIZE = 20;

// Any "align" other than "left" or "right", a missing one included, centres the label.
UIWidget* readLabel(const Dictionary& record) {
    const std::string align = record.getString("align");
    const Point anchor = align == "left" ? anchors::LEFT : align == "right" ? anchors::RIGHT : anchors::CENTER;
    return UIWidget::createLabel(record.getString("text"), record.getString("font", "Verdana"),
                                 record.getFloat("size", DEFAULT_FONT_SIZE), anchor);
}

// An unknown type is logged and becomes a panel, so its children still load and can be found by
// name.
UIWidget* readKind(const Dictionary& record) {
    const std::string type = record.getString("type", "panel");
    if (type == "image") return UIWidget::createImage(record.getString("image"));
    if (type == "button") return UIWidget::createButton(record.getString("image"), record.getString("pressed"));
    if (type == "label") return readLabel(record);
    if (type == "loadingBar") return UIWidget::createLoadingBar(record.getString("image"));
    if (type != "panel") log::warning("unknown widget type \"" + type + "\"");
    return UIWidget::createPanel({record.getFloat("width"), record.getFloat("height")});
}

/// The JSON reader refuses deep nesting, which bounds this recursion.
UIWidget* readWidget(const Dictionary& record) {
    UIWidget* widget = readKind(record);
    widget->setName(record.getString("name"));
    widget->setPosition(record.getFloat("x"), record.getFloat("y"));
    widget->setScale(record.getFloat("scale", 1));
    widget->setVisible(record.getBool("visible", true));
    // A colour counts only with exactly three numbers. Each is clamped before it is narrowed: 300
    // becomes 255, where a bare cast would wrap it to 44.
    if (const std::vector<int> rgb = record.getInts("color"); rgb.size() == 3) {
        const auto channel = [&](std::size_t i) { return static_cast<std::uint8_t>(std::clamp(rgb[i], 0, 255)); };
        widget->setColor({channel(0), channel(1), channel(2)});
    }
    for (const Dictionary& child : record.getRecords("children")) widget->addChild(readWidget(child));
    return widget;
}

/// The frontmost widget under `parent` that passes `test`.
template <class Test>
UIWidget* findWidget(const Node& parent, const Test& test) {
    const auto& children = parent.getChildren();
    // Goes from the last child to the first, and into a widget before testing the widget itself,
    // so what lies in front wins. A parent that fails the test does not rule out its children, but
    // a child that is no widget is skipped with all that is under it.
    for (const auto& child : std::views::reverse(children)) {
        auto* widget = dynamic_cast<UIWidget*>(child.get());
        if (!widget) continue;
        if (UIWidget* inner = findWidget(*widget, test)) return inner;
        if (test(*widget)) return widget;
    }
    return nullptr;
}

}  // namespace

UILayer* UILayer::create(int touchPriority) {
    return make<UILayer>(touchPriority);
}

UILayer::UILayer(int touchPriority) {
    listenForTouches(touchPriority, true);
}

UIWidget* UILayer::load(std::string_view layoutFile) {
    return addChild(readWidget(Dictionary::load(layoutFile)));
}

UIWidget* UILayer::getWidgetByName(std::string_view name) {
    const auto named = [name](const UIWidget& widget) { return widget.getName() == name; };
    if (UIWidget* widget = findWidget(*this, named)) return widget;
    log::missing("widget", name);
    // Made once and shared by all names that are not found. It has no parent, so this `Ref` is
    // what keeps it alive.
    if (!substitute_) substitute_ = UIWidget::createPanel({});
    return substitute_;
}

void UILayer::setTouchEnabled(bool enabled) {
    Layer::setTouchEnabled(enabled);
    // Without this, a widget held down at that moment would keep its pressed look.
    if (!enabled) letGo();
}

bool UILayer::touchBegan(const Touch& touch) {
    if (pressed_ || !isTouchEnabled()) return false;
    const Ref widget = findWidget(*this, [&](const UIWidget& each) {
        return each.isTouchEnabled() && each.isVisibleInTree() && each.hitTest(touch.getLocation());
    });
    if (!widget) return false;
    // Set before the action runs, so that an action that disables the layer finds the press and
    // ends it. The local `Ref` keeps the widget alive even if the action removes it.
    pressed_ = widget;
    widget->showPressed(true);
    widget->pressAction_(widget);
    return true;
}

void UILayer::touchMoved(const Touch& touch) {
    if (pressed_) pressed_->showPressed(pressed_->hitTest(touch.getLocation()));
}

void UILayer::touchEnded(const Touch& touch) {
    // The press is over before the action runs, so the action meets a layer with nothing pressed.
    // Touches are checked again because they may have been turned off since the finger went down.
    const Ref<UIWidget> widget = letGo();
    if (widget && widget->isTouchEnabled() && widget->hitTest(touch.getLocation())) widget->releaseAction_(widget);
}

void UILayer::touchCancelled(const Touch&) {
    letGo();
}

void UILayer::onExit() {
    letGo();
}

Ref<UIWidget> UILayer::letGo() {
    // Empties `pressed_` first, so a second call finds nothing and returns null, as it does when
    // the widget has been destroyed meanwhile.
    Ref<UIWidget> widget = std::exchange(pressed_, nullptr).lock();
    if (widget) widget->showPressed(false);
    return widget;
}

}  // namespace engine
