/*
 * Turns the host's calls into calls on the engine and the application, or into notifications.
 * `nativeInit` creates the application, and the background and foreground calls do nothing until
 * it has. Observers are found by the notification's name, so a name changed here must change there
 * too.
 */
#include "HostEntry.h"

#include "AppDelegate.h"
#include "Helper/NativeCache.h"
#include "Helper/SimpleAudioEngineHelper.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Director.h"

namespace tarnox {
namespace {

std::optional<AppDelegate> application;

// Keeps integers and texts and drops the rest: {"id": 7, "name": "a", "list": [1]} gives "id" as
// "7" and "name" as "a", without "list".
Dictionary textMembers(const Value& record) {
    Dictionary texts;
    for (const auto& [name, value] : record.members()) {
        // All 64 bits: a channel's account number may be a Java long, which 32 would wrap into another account.
        if (value.type() == Value::Type::Int) texts.set(name, std::to_string(value.asInt64()));
        if (value.isText()) texts.set(name, value);
    }
    return texts;
}

}  // namespace

void HostEntry::nativeInit(int width, int height) {
    if (application) {
        // The context is restored before the notification goes out, because observers run inside
        // `post`.
        Director::shared().restoreContext();
        Notifications::post("event_come_to_foreground");
        return;
    }
    // The size is set first, so that the launch code can already lay out by it.
    Director::shared().setFrameSize({width, height});
    application.emplace().applicationDidFinishLaunching();
}

void HostEntry::end() {
    Director::shared().end();
}

void HostEntry::enterBackground() {
    if (application) application->applicationDidEnterBackground();
}

void HostEntry::enterForeground() {
    if (application) application->applicationWillEnterForeground();
}

void HostEntry::handleOnWindowFocusChanged(bool hasFocus) {
    SimpleAudioEngineHelper::followFocus(hasFocus);
}

void HostEntry::videoCompletion() {
    Notifications::post("VIDEO_COMPLETION");
}

void HostEntry::nativeSetPlatform(int code) {
    playerState().setPlatform(code);
}

void HostEntry::nativeCallbackString(std::string_view name, std::string_view value) {
    Notifications::postText(name, value);
}

void HostEntry::nativeCallback(std::string_view name, std::optional<std::string_view> json) {
    // Without `json` the notification carries no data, but an empty text is still parsed.
    if (json) {
        Notifications::post(name, textMembers(Dictionary::parseLeniently(*json)));
    } else {
        Notifications::post(name);
    }
}

}  // namespace tarnox
