#pragma once

#include <optional>

#include "Helper/Prelude.h"

namespace tarnox {

/// The one place where the game calls its host: the activity and the channel SDK. What the host lacks is skipped.
/// Answers that take time come back as notifications (see `HostEntry`).
class CUAdapter {
public:
    /// Shows the host's web view in a rectangle given in design points.
    static void openWeb(std::string_view url, int width, int height, int left, int top);
    static void closeWeb();

    static std::optional<std::string> getDevice();

    /// Plays a full-screen video; "VIDEO_COMPLETION" follows. Always 0.
    static int playVedio(std::string_view name);

    /// "SDK_LOGIN_SUCCESS" or "SDK_LOGIN_FAILURE" follows.
    static void SDKLogin();
    /// Hands over an order ("SDK_BUY_SUCCESS" or "SDK_BUY_FAILURE" follows) or an `SdkReport`.
    static void SDKBuy(const Dictionary& record);
    /// Posts "SDK_LOGOUT_SUCCESS" itself, with or without an SDK.
    static void SDKLogOut();
    static void SDKChangeServer(int id);
    /// The price list, as JSON text.
    static std::optional<std::string> SDKGetPrices();

    /// Steps that this platform's SDK does not need.
    static void divertData() {}
    static void SDKInit() {}
    static void SDKCenter() {}
};

}  // namespace tarnox
