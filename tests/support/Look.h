#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Helper/CUTools.h"
#include "engine/scene/Node.h"

namespace testkit {

/// What something on the screen looks like: `text("Sell").near(text("Iron Golem"))`.
///
/// It matches only what a player could see: not hidden, not clear, and with its centre neither off the screen nor
/// scrolled out of a list. Being covered does not count as hidden; a tap then simply does not reach it.
class Look {
public:
    using Test = std::function<bool(const engine::Node&)>;
    using Finder = std::function<std::vector<engine::Node*>()>;

    /// Whatever passes `test` and can be seen.
    static Look where(std::string description, Test test);
    Look(std::string description, Finder find) : description_(std::move(description)), find_(std::move(find)) {}

    /// The match at this place in reading order: top to bottom, then left to right. -1 is the last.
    Look nth(int index) const;

    /// The match closest to another thing, such as the button in the row of a name.
    Look near(const Look& other) const;

    /// Only matches that are descendants of a match of `container`.
    Look inside(const Look& container) const;

    /// In drawing order, so the last one lies on top.
    std::vector<engine::Node*> findAll() const { return find_(); }
    const std::string& description() const { return description_; }

private:
    std::string description_;
    Finder find_;
};

/// A label with exactly this text, or with this in it.
Look text(std::string_view shown);
Look textContaining(std::string_view part);

/// A label with a text of the table, its placeholders filled in.
template <class... Args>
Look textOf(std::string_view key, const Args&... args) {
    return text(tarnox::tr(key, args...));
}

/// A sprite of this image, or the effect of this file.
Look image(std::string_view name);
/// A text or a picture in a row of a scrolling list.
Look partOfARow();
Look tagged(int tag);

/// A node of this class, such as a screen or a popup. It counts as seen wherever its centre lies.
Look nodeOfType(const std::type_info& type, const Look::Test& test);
template <class T>
Look a() {
    return nodeOfType(typeid(T), [](const engine::Node& node) { return dynamic_cast<const T*>(&node) != nullptr; });
}

/// The point that a player would aim at.
engine::Point centerOf(const engine::Node& node);
/// Where the picture of a node is drawn on the screen: its box less the clear margins of its image.
engine::Rect drawnBox(const engine::Node& node);
/// Where a label's lettering lies on the screen, which for a short text in a wide box is much less than the box; any
/// other node's box.
engine::Rect inkOf(const engine::Node& node);
bool liesWithin(const engine::Rect& inner, const engine::Rect& outer);
/// True when a player sees some of a node under the height `y` of the screen, such as a row through a gap in the bar
/// that lies over its list: the foot of its picture or lettering lies lower and is not clipped away.
bool showsBelow(const engine::Node& node, float y);

/// Every text and image on the screen, for the message of a failed test.
std::string describeScreen();

}  // namespace testkit
