#pragma once

#include <jni.h>

#include "engine/platform/JavaHost.h"

namespace tarnox {

/// Reaches the app's Java side through JNI, from a thread that belongs to the Java VM.
class JniHost : public engine::JavaHost {
public:
    explicit JniHost(JavaVM* vm) : vm_(vm) {}

    std::optional<std::string> callStatic(const engine::JavaMethod& method,
                                          const engine::JavaArguments& arguments) override;
    std::optional<std::string> callOnInstance(const engine::JavaMethod& instanceGetter,
                                              const engine::JavaMethod& method,
                                              const engine::JavaArguments& arguments) override;

private:
    JavaVM* vm_;
};

/// A Java string as UTF-8; nothing for null.
std::optional<std::string> fromJava(JNIEnv* env, jstring text);
/// A new local reference, or null when the VM has no room for it.
jstring toJava(JNIEnv* env, std::string_view text);

}  // namespace tarnox
