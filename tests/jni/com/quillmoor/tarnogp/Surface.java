package com.quillmoor.tarnogp;

/** The view's drawing context, which a phone may take away while the app is in the background. */
public class Surface {
    static native boolean open(int width, int height);
    static native boolean recreate();
    static native byte[] read();
}
