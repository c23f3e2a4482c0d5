package com.quillmoor.tarnogp;

import java.util.ArrayList;
import java.util.List;

/**
 * The least that an activity must be. It writes down what the game asks of it, and answers as an activity does: in a
 * later frame, on the drawing thread, which runs what waits in {@code later} before each step.
 */
public class TarnoX {
    static final List<String> calls = new ArrayList<>();
    static final List<Runnable> later = new ArrayList<>();
    static String device = "device";
    static Object sdk = new SDKManager();

    static native void videoCompletion();
    static native void handleOnWindowFocusChanged(boolean hasFocus);
    static native void end();

    static void openWeb(String url, int width, int height, int left, int top, int visibleWidth, int visibleHeight) {
        calls.add("openWeb " + List.of(url, width, height, left, top, visibleWidth, visibleHeight));
    }

    static void closeWeb() { calls.add("closeWeb"); }
    /** The video ends at once. */
    static void playVedio(int video) {
        calls.add("playVedio " + video);
        later.add(TarnoX::videoCompletion);
    }
    static String getDevice() { return device; }
    static Object getSDKInstance() { return sdk; }
    static String throwing() { throw new IllegalStateException(); }
}
