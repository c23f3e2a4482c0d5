/*
 * Carries calls and texts between C++ and Java through JNI. A call gets the current thread's
 * environment, opens a `LocalFrame`, and has `invoke` look up the class and method by name and
 * convert the arguments; `textResult` then copies a returned string into C++ memory. Java
 * exceptions are cleared on the way, and a call that fails gives an empty result, just as a null
 * string does.
 */
#include "jni/JniHost.h"

#include "engine/base/Log.h"

namespace tarnox {
namespace {

using namespace engine;

// Each text argument takes four references: bytes, charset, class and string. A call on an
// instance with three texts and an object as its result thus needs 12, plus two classes, the
// instance and the result: 16.
constexpr jint LOCAL_REFERENCES = 16;

/// Clears a pending exception, which would make every later JNI call illegal, and says whether there was one.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

/// Frees the local references that are made while it lives.
class LocalFrame {
public:
    // With no environment, or when the VM refuses the frame, `env_` stays null and the destructor
    // pops nothing.
    explicit LocalFrame(JNIEnv* env) : env_(env && env->PushLocalFrame(LOCAL_REFERENCES) == JNI_OK ? env : nullptr) {}
    LocalFrame(const LocalFrame&) = delete;
    ~LocalFrame() {
        // Null means that no reference is carried out of the frame, so results must be copied
        // before it closes.
        if (env_) env_->PopLocalFrame(nullptr);
    }

    explicit operator bool() const { return env_ != nullptr; }

private:
    JNIEnv* env_;
};

// `GetEnv` does not attach a thread. On one that the VM doesn't know this gives null, which makes
// the `LocalFrame` false and the call return nothing.
JNIEnv* environmentOf(JavaVM* vm) {
    void* env = nullptr;
    return vm->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

std::optional<std::vector<jvalue>> toJava(JNIEnv* env, const JavaArguments& arguments) {
    std::vector<jvalue> values;
    for (const auto& argument : arguments) {
        jvalue& value = values.emplace_back();
        // `jvalue` is a union, and JNI picks the member by the method's signature, so the
        // arguments must match it in order and type.
        if (const int* number = std::get_if<int>(&argument)) {
            value.i = *number;
        } else {
            value.l = tarnox::toJava(env, std::get<std::string>(argument));
            if (!value.l) return std::nullopt;
        }
    }
    return values;
}

/// Calls a method that returns an object or nothing: a static one when `instance` is null.
jobject invoke(JNIEnv* env, jobject instance, const JavaMethod& method, const JavaArguments& arguments) {
    const jclass type = env->FindClass(std::string(method.className).c_str());
    // The exception test comes first, as `type` is null after a failed lookup. A method id may
    // only be used on an object of its class, hence the instance check.
    if (threw(env) || (instance && !env->IsInstanceOf(instance, type))) return nullptr;
    const std::string name(method.name);
    const std::string signature(method.signature);
    const jmethodID id = instance ? env->GetMethodID(type, name.c_str(), signature.c_str())
                                  : env->GetStaticMethodID(type, name.c_str(), signature.c_str());
    if (threw(env)) return nullptr;
    const auto values = toJava(env, arguments);
    if (!values) return nullptr;

    jobject result = nullptr;
    // The end of the signature is the return type. `()V` takes the void calls; everything else is
    // called as returning an object, so a method with a primitive result, such as `()I`, must not
    // come here.
    if (!signature.ends_with(")V")) {
        result = instance ? env->CallObjectMethodA(instance, id, values->data())
                          : env->CallStaticObjectMethodA(type, id, values->data());
    } else if (instance) {
        env->CallVoidMethodA(instance, id, values->data());
    } else {
        env->CallStaticVoidMethodA(type, id, values->data());
    }
    if (!threw(env)) return result;
    log::warning("the host's " + name + " threw an exception");
    return nullptr;
}

// The cast to `jstring` is valid only for a declared String, so the result of a method with
// another return type is dropped.
std::optional<std::string> textResult(JNIEnv* env, const JavaMethod& method, jobject result) {
    return method.signature.ends_with(")Ljava/lang/String;") ? fromJava(env, static_cast<jstring>(result))
                                                             : std::nullopt;
}

}  // namespace

// Texts cross as bytes that Java itself converts: JNI's own "UTF" functions garble whatever lies beyond 16 bits.

std::optional<std::string> fromJava(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const LocalFrame frame(env);
    // A refused frame leaves an OutOfMemoryError pending, which has to be cleared before the next
    // call.
    if (threw(env)) return std::nullopt;
    auto* const bytes = static_cast<jbyteArray>(
        invoke(env, text, {"java/lang/String", "getBytes", "(Ljava/lang/String;)[B"}, {"UTF-8"}));
    if (!bytes) return std::nullopt;
    const jsize length = env->GetArrayLength(bytes);
    // The length counts UTF-8 bytes, not characters: `é` is one Java char but two bytes here. Zero
    // bytes inside the text are kept.
    std::string copy(length, '\0');
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(copy.data()));
    return copy;
}

// Does its own JNI calls because `invoke` converts text arguments through this function, and going
// through `invoke` would recurse without end.
jstring toJava(JNIEnv* env, std::string_view text) {
    const auto length = static_cast<jsize>(text.size());
    const jbyteArray bytes = env->NewByteArray(length);
    if (threw(env)) return nullptr;
    env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
    const jstring charset = env->NewStringUTF("UTF-8");
    if (threw(env)) return nullptr;
    const jclass type = env->FindClass("java/lang/String");
    const jobject string =
        env->NewObject(type, env->GetMethodID(type, "<init>", "([BLjava/lang/String;)V"), bytes, charset);
    return threw(env) ? nullptr : static_cast<jstring>(string);
}

std::optional<std::string> JniHost::callStatic(const JavaMethod& method, const JavaArguments& arguments) {
    JNIEnv* env = environmentOf(vm_);
    const LocalFrame frame(env);
    // The returned text is built before `frame` is destroyed, while the Java string is still
    // referenced.
    return frame ? textResult(env, method, invoke(env, nullptr, method, arguments)) : std::nullopt;
}

std::optional<std::string> JniHost::callOnInstance(const JavaMethod& instanceGetter, const JavaMethod& method,
                                                   const JavaArguments& arguments) {
    JNIEnv* env = environmentOf(vm_);
    const LocalFrame frame(env);
    // One frame spans both calls, since the instance is a local reference that the second call
    // needs. If the getter returns null or throws, the method is not called.
    const jobject instance = frame ? invoke(env, nullptr, instanceGetter, {}) : nullptr;
    return instance ? textResult(env, method, invoke(env, instance, method, arguments)) : std::nullopt;
}

}  // namespace tarnox
