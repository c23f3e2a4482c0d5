#pragma once

#include <optional>
#include <string_view>

namespace tarnox {

/// Everything that a host tells the game: the bodies of the JNI exports, which the desktop host calls directly.
/// Call them on the drawing thread; observers run inside the call.
class HostEntry {
public:
    /// The first call launches the game on a surface of this size. A later one says that the drawing context was lost
    /// and made anew, and leaves the screens as they are.
    static void nativeInit(int width, int height);
    static void end();

    /// These stop and start the drawing loop; sound follows the focus only.
    static void enterBackground();
    static void enterForeground();
    static void handleOnWindowFocusChanged(bool hasFocus);

    static void videoCompletion();

    static void nativeSetPlatform(int code);
    /// Posts the notification `name` with `value` as its text.
    static void nativeCallbackString(std::string_view name, std::string_view value);
    /// Posts the notification `name`. Its data are the integer and text members of `json`, all as texts.
    static void nativeCallback(std::string_view name, std::optional<std::string_view> json = std::nullopt);
};

}  // namespace tarnox
