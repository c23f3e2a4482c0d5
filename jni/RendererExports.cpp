// The native methods through which the host's renderer drives the engine: folders, frames, touches and typing.

#include "HostEntry.h"
#include "engine/data/Files.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Keyboard.h"
#include "jni/JniHost.h"

using namespace engine;
using tarnox::fromJava;
using tarnox::HostEntry;

namespace {

enum TouchPhase { TOUCH_BEGAN, TOUCH_MOVED, TOUCH_ENDED };

}  // namespace

extern "C" {

/// Comes before the first init.
JNIEXPORT void Java_com_quillmoor_tarnogp_Renderer_nativeSetFolders(JNIEnv* env, jobject, jstring resources,
                                                                    jstring writable) {
    Files::setResourceRoot(fromJava(env, resources).value_or(""));
    Files::setWritablePath(fromJava(env, writable).value_or(""));
}

/// False once the game has ended.
JNIEXPORT jboolean Java_com_quillmoor_tarnogp_Renderer_nativeStep(JNIEnv*, jobject, jfloat seconds) {
    Director::shared().step(seconds);
    return !Director::shared().hasEnded();
}

JNIEXPORT void Java_com_quillmoor_tarnogp_Renderer_nativeDraw(JNIEnv*, jobject) {
    Director::shared().draw();
}

JNIEXPORT void Java_com_quillmoor_tarnogp_Renderer_nativeOnPause(JNIEnv*, jobject) {
    HostEntry::enterBackground();
}

JNIEXPORT void Java_com_quillmoor_tarnogp_Renderer_nativeOnResume(JNIEnv*, jobject) {
    HostEntry::enterForeground();
}

/// The place is in pixels from the upper-left corner. A phase that is no `TouchPhase` cancels the touch.
JNIEXPORT void Java_com_quillmoor_tarnogp_Renderer_nativeTouch(JNIEnv*, jobject, jint phase, jint id, jfloat x,
                                                               jfloat y) {
    TouchDispatcher& touches = Director::shared().getTouchDispatcher();
    const Point point = Director::shared().pixelToPoint({x, y});
    switch (phase) {
        case TOUCH_BEGAN: return touches.began(id, point);
        case TOUCH_MOVED: return touches.moved(id, point);
        case TOUCH_ENDED: return touches.ended(id, point);
        default: return touches.cancelled(id);
    }
}

JNIEXPORT jboolean Java_com_quillmoor_tarnogp_Renderer_nativeWantsKeyboard(JNIEnv*, jobject) {
    return Keyboard::getField() != nullptr;
}

JNIEXPORT void Java_com_quillmoor_tarnogp_Renderer_nativeInsertText(JNIEnv* env, jobject, jstring text) {
    Keyboard::insertText(fromJava(env, text).value_or(""));
}

JNIEXPORT void Java_com_quillmoor_tarnogp_Renderer_nativeDeleteBackward(JNIEnv*, jobject) {
    Keyboard::deleteBackward();
}

}  // extern "C"
