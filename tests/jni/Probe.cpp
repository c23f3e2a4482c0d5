// Lets the Java test see inside the library: it makes the game's calls to the host, and tells what the game heard.

#include "Helper/CUAdapter.h"
#include "Helper/NativeCache.h"
#include "Helper/SdkReport.h"
#include "engine/audio/Audio.h"
#include "engine/base/Notifications.h"
#include "engine/data/Format.h"
#include "engine/scene/Director.h"
#include "jni/JniHost.h"

namespace tarnox {
namespace {

using Text = std::optional<std::string>;

// Notices pile up here as name|text|data, run together without a separator, until the question
// "heard" takes them.
std::string heard;

void observe(const std::string& name) {
    // The observer is registered with the player state's address, and its lambda copies the name
    // because it runs after this call has returned.
    Notifications::observe(name, {&playerState(), [name](const Payload& payload) {
                                      heard += name + "|" + payload.text + "|" + payload.data.compact();
                                  }});
}

// An unknown action matches no line and does nothing.
void perform(const std::string& action, const std::string& argument) {
    if (action == "observe") observe(argument);
    if (action == "openWeb") CUAdapter::openWeb(argument, 1, 2, 3, 4);
    if (action == "closeWeb") CUAdapter::closeWeb();
    if (action == "playVedio") CUAdapter::playVedio(argument);
    if (action == "login") CUAdapter::SDKLogin();
    if (action == "buy") CUAdapter::SDKBuy({{"item", argument}});
    if (action == "report") SdkReport(SdkReport::REWARD).diamonds(3, 50).send();
    if (action == "logout") CUAdapter::SDKLogOut();
    if (action == "changeServer") CUAdapter::SDKChangeServer(std::stoi(argument));
}

Text answer(const std::string& question) {
    // The exchange empties the record, so each notice is told once; asking again straight away
    // gives an empty string, not null.
    if (question == "heard") return std::exchange(heard, {});
    if (question == "device") return CUAdapter::getDevice();
    if (question == "prices") return CUAdapter::SDKGetPrices();
    if (question == "platform") return std::to_string(playerState().getPlatform());
    if (question == "canvas") return format("%.0fx%.0f", visibleSize().width, visibleSize().height);
    // The scene's address stands for its identity: a different number means a different scene
    // object.
    if (question == "scene") return std::to_string(reinterpret_cast<std::uintptr_t>(runningScene()));
    if (question == "animating") return Director::shared().isAnimating() ? "yes" : "no";
    if (question == "effects") return Audio::effectsPaused() ? "paused" : "playing";
    // Names a class that is not there, so the answer shows what the host's call gives when the
    // lookup fails.
    if (question == "missing class") return JavaHost::current()->callStatic({"no/Such", "getDevice", "()V"}, {});
    // Any other question is taken as the name of a static Java method without parameters that
    // returns a String, so a misspelt question ends up as a Java lookup.
    return JavaHost::current()->callStatic({"com/quillmoor/tarnogp/TarnoX", question, "()Ljava/lang/String;"}, {});
}

}  // namespace

// The JVM finds this function by its name, which must spell the Java package, class and method
// exactly.
extern "C" JNIEXPORT void Java_com_quillmoor_tarnogp_HostTest_perform(JNIEnv* env, jclass, jstring action,
                                                                      jstring argument) {
    perform(*fromJava(env, action), *fromJava(env, argument));
}

extern "C" JNIEXPORT jstring Java_com_quillmoor_tarnogp_HostTest_ask(JNIEnv* env, jclass, jstring question) {
    const Text text = answer(*fromJava(env, question));
    // No answer becomes Java's null while an empty text stays an empty string, so the Java side
    // can tell them apart.
    return text ? toJava(env, *text) : nullptr;
}

}  // namespace tarnox
