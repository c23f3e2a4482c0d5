// The native methods of the activity and the SDK manager, and the renderer's init. See HostEntry for what they do.

#include "HostEntry.h"
#include "engine/audio/Audio.h"
#include "jni/JniHost.h"

using tarnox::fromJava;
using tarnox::HostEntry;

extern "C" {

// The VM calls this when it loads the library. `install` is given an address, so the host is
// static and outlasts this function. The version returned is the one that `environmentOf` asks
// for.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    static tarnox::JniHost host(vm);
    engine::JavaHost::install(&host);
    return JNI_VERSION_1_4;
}

JNIEXPORT void Java_com_quillmoor_tarnogp_Renderer_nativeInit(JNIEnv*, jobject, jint width, jint height) {
    engine::Audio::openDevice();
    HostEntry::nativeInit(width, height);
}

JNIEXPORT void Java_com_quillmoor_tarnogp_TarnoX_videoCompletion(JNIEnv*, jobject) {
    HostEntry::videoCompletion();
}

JNIEXPORT void Java_com_quillmoor_tarnogp_TarnoX_handleOnWindowFocusChanged(JNIEnv*, jobject, jboolean hasFocus) {
    HostEntry::handleOnWindowFocusChanged(hasFocus);
}

// Mirrors `nativeInit`: the audio device is opened before the game starts and closed after it
// ends.
JNIEXPORT void Java_com_quillmoor_tarnogp_TarnoX_end(JNIEnv*, jobject) {
    HostEntry::end();
    engine::Audio::closeDevice();
}

JNIEXPORT void Java_com_quillmoor_tarnogp_SDKManager_nativeSetPlatform(JNIEnv*, jobject, jint code) {
    HostEntry::nativeSetPlatform(code);
}

// A null name or value arrives as an empty text, so the receiver cannot tell the two apart.
JNIEXPORT void Java_com_quillmoor_tarnogp_SDKManager_nativeCallbackString(JNIEnv* env, jobject, jstring name,
                                                                          jstring value) {
    HostEntry::nativeCallbackString(fromJava(env, name).value_or(""), fromJava(env, value).value_or(""));
}

// Unlike the value of `nativeCallbackString`, a null `json` is passed on as no value, distinct
// from an empty text.
JNIEXPORT void Java_com_quillmoor_tarnogp_SDKManager_nativeCallback(JNIEnv* env, jobject, jstring name, jstring json) {
    HostEntry::nativeCallback(fromJava(env, name).value_or(""), fromJava(env, json));
}

}  // extern "C"
