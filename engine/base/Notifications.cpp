#include "engine/base/Notifications.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

using Observer = Callback<const Payload&>;
// Shared, so that a post in progress sees an observer being removed.
using Observers = std::vector<std::shared_ptr<Observer>>;

std::map<std::string, Observers, std::less<>>& registry() {
    // Never destroyed: objects that outlive main() may still remove themselves.
    static auto* instance = new std::map<std::string, Observers, std::less<>>();
    return *instance;
}

void removeFrom(Observers& observers, const Object* target) {
    for (const auto& observer : observers) {
        if (observer->target() == target) *observer = nullptr;
    }
}

void deliver(std::string_view name, const Payload& payload) {
    const auto found = registry().find(name);
    if (found == registry().end()) return;
    for (const auto& observer : Observers(found->second)) (*observer)(payload);
}

}  // namespace

void Notifications::observe(std::string_view name, Observer observer) {
    Observers& observers = registry()[std::string(name)];
    std::erase_if(observers, [](const auto& known) { return !*known; });
    if (std::ranges::none_of(observers, [&](const auto& known) { return *known == observer; })) {
        observers.push_back(std::make_shared<Observer>(std::move(observer)));
    }
}

void Notifications::remove(const Object* target, std::string_view name) {
    if (const auto found = registry().find(name); found != registry().end()) removeFrom(found->second, target);
}

void Notifications::removeAll(const Object* target) {
    for (auto& [name, observers] : registry()) removeFrom(observers, target);
}

void Notifications::post(std::string_view name) {
    deliver(name, {});
}

void Notifications::post(std::string_view name, const Dictionary& data) {
    deliver(name, {.data = data});
}

void Notifications::postText(std::string_view name, std::string_view text) {
    deliver(name, {.text = std::string(text)});
}

void Notifications::postObject(std::string_view name, Object* object) {
    deliver(name, {.object = object});
}

}  // namespace engine
