#pragma once

#include <string>
#include <string_view>

#include "engine/base/Callback.h"
#include "engine/data/Dictionary.h"

namespace engine {

/// What comes with a notification. Whatever the sender did not give is empty.
struct Payload {
    Dictionary data;
    std::string text;
    Ref<Object> object;
};

/// Named events that anything may post and anything may observe, on the stage or off it.
///
/// Observers are called inside `post`, in the order added, and may post, observe and remove in their turn. One that is
/// added during a post misses it, and so does one that is removed before its turn. An observer ends with its target.
class Notifications {
public:
    /// `observe("NAME", {this, &Screen::heard})`. Adding the same observer again does nothing.
    static void observe(std::string_view name, Callback<const Payload&> observer);
    static void remove(const Object* target, std::string_view name);
    static void removeAll(const Object* target);

    static void post(std::string_view name);
    static void post(std::string_view name, const Dictionary& data);
    static void postText(std::string_view name, std::string_view text);
    static void postObject(std::string_view name, Object* object);
};

}  // namespace engine
