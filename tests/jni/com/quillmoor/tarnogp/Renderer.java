package com.quillmoor.tarnogp;

public class Renderer {
    static native void nativeSetFolders(String resources, String writable);
    static native void nativeInit(int width, int height);
    static native boolean nativeStep(float seconds);
    static native void nativeDraw();
    static native void nativeOnPause();
    static native void nativeOnResume();
    static native void nativeTouch(int phase, int id, float x, float y);
    static native boolean nativeWantsKeyboard();
    static native void nativeInsertText(String text);
    static native void nativeDeleteBackward();
}
