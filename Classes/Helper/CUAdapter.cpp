/*
 * Turns the game's requests into Java calls by name and signature, along two routes: static
 * methods of the activity, and methods of the SDK object that the activity's `getSDKInstance`
 * returns. Both routes look the host up anew for each call and give nullopt when there is none.
 * Methods that return nothing to the game ignore that result, so a missing host passes silently.
 */
#include "Helper/CUAdapter.h"

#include "engine/base/Notifications.h"
#include "engine/platform/JavaHost.h"
#include "engine/scene/Director.h"

namespace tarnox {
namespace {

constexpr std::string_view ACTIVITY = "com/quillmoor/tarnogp/TarnoX";
constexpr std::string_view SDK_MANAGER = "com/quillmoor/tarnogp/SDKManager";
constexpr JavaMethod GET_SDK_INSTANCE{ACTIVITY, "getSDKInstance", "()Ljava/lang/Object;"};

// These values cross to Java as plain ints (0, 1, 2), so their order is part of the contract with
// the activity.
enum Video { VIDEO_NONE, VIDEO_INTRO, VIDEO_LOTTERY };

std::optional<std::string> callActivity(std::string_view name, std::string_view signature,
                                        const JavaArguments& arguments = {}) {
    JavaHost* host = JavaHost::current();
    return host ? host->callStatic({ACTIVITY, name, signature}, arguments) : std::nullopt;
}

std::optional<std::string> callSdk(std::string_view name, std::string_view signature,
                                   const JavaArguments& arguments = {}) {
    JavaHost* host = JavaHost::current();
    return host ? host->callOnInstance(GET_SDK_INSTANCE, {SDK_MANAGER, name, signature}, arguments) : std::nullopt;
}

}  // namespace

void CUAdapter::openWeb(std::string_view url, int width, int height, int left, int top) {
    const Size visible = visibleSize();
    // The signature must match the arguments in number and order: one String, then six ints, first
    // the rectangle and then the visible size with its fractions cut off.
    callActivity("openWeb", "(Ljava/lang/String;IIIIII)V",
                 {std::string(url), width, height, left, top, static_cast<int>(visible.width),
                  static_cast<int>(visible.height)});
}

void CUAdapter::closeWeb() {
    callActivity("closeWeb", "()V");
}

std::optional<std::string> CUAdapter::getDevice() {
    return callActivity("getDevice", "()Ljava/lang/String;");
}

int CUAdapter::playVedio(std::string_view name) {
    // The name must match exactly; any other name still makes the call, with 0.
    const int video = name == "video/cg.mp4" ? VIDEO_INTRO : name == "video/lottery.mp4" ? VIDEO_LOTTERY : VIDEO_NONE;
    callActivity("playVedio", "(I)V", {video});
    return 0;
}

void CUAdapter::SDKLogin() {
    callSdk("login", "()V");
}

void CUAdapter::SDKBuy(const Dictionary& record) {
    callSdk("buy", "(Ljava/lang/String;)V", {record.styled()});
}

void CUAdapter::SDKLogOut() {
    callSdk("logout", "()V");
    Notifications::post("SDK_LOGOUT_SUCCESS");
}

void CUAdapter::SDKChangeServer(int id) {
    callSdk("changeServer", "(I)V", {id});
}

std::optional<std::string> CUAdapter::SDKGetPrices() {
    return callSdk("getPrices", "()Ljava/lang/String;");
}

}  // namespace tarnox
