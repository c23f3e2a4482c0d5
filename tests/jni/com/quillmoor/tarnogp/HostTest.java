package com.quillmoor.tarnogp;

import java.util.List;
import java.util.Objects;

/** Hosts the native library. Arguments: the test's name, the library, the resource pack and a writable folder. */
public class HostTest {
    static final String TEXT = "é龍\uD83D\uDC09";
    static final float FRAME = 1f / 60;

    static native void perform(String action, String argument);
    static native String ask(String question);

    public static void main(String[] arguments) throws Exception {
        System.load(arguments[1]);
        Renderer.nativeSetFolders(arguments[2], arguments[3]);
        Renderer.nativeInit(1280, 800);
        expect(true, Renderer.nativeStep(FRAME));
        TarnoX.calls.clear();
        HostTest.class.getDeclaredMethod("test" + arguments[0]).invoke(null);
    }

    static void expect(Object expected, Object actual) {
        if (!Objects.equals(expected, actual)) throw new AssertionError("expected " + expected + ", got " + actual);
    }

    static void expectCalls(String... expected) {
        expect(List.of(expected), TarnoX.calls);
        TarnoX.calls.clear();
    }

    /** A method that the library does not export would throw. */
    static void testTheLibraryRunsFromLoadToEnd() {
        SDKManager.nativeSetPlatform(0);
        SDKManager.nativeCallbackString("WEBFINISHLOAD", TEXT);
        SDKManager.nativeCallback("WEBFINISHLOAD", null);
        TarnoX.handleOnWindowFocusChanged(true);
        TarnoX.videoCompletion();
        for (int phase = 0; phase < 4; ++phase) Renderer.nativeTouch(phase, 0, 5, 5);
        expect(false, Renderer.nativeWantsKeyboard());
        Renderer.nativeInsertText(TEXT);
        Renderer.nativeDeleteBackward();
        Renderer.nativeOnPause();
        Renderer.nativeOnResume();
        Renderer.nativeInit(1280, 800);
        expect(true, Renderer.nativeStep(FRAME));
        TarnoX.end();
        expect(false, Renderer.nativeStep(FRAME));
    }

    static void testExportsReachTheGame() {
        expect("1024x640", ask("canvas"));
        for (String name : List.of("EVENT", "VIDEO_COMPLETION", "event_come_to_foreground")) perform("observe", name);

        String scene = ask("scene");
        Renderer.nativeInit(640, 480);
        Renderer.nativeStep(FRAME);
        expect("event_come_to_foreground||{}\n", ask("heard"));
        expect(scene, ask("scene"));
        expect("1024x640", ask("canvas"));

        SDKManager.nativeCallbackString("EVENT", TEXT);
        expect("EVENT|" + TEXT + "|{}\n", ask("heard"));
        SDKManager.nativeCallback("EVENT", "{\"a\":5,\"b\":\"" + TEXT + "\",\"c\":1.5,\"d\":true,\"e\":[1]}");
        expect("EVENT||{\"a\":\"5\",\"b\":\"" + TEXT + "\"}\n", ask("heard"));
        // A channel's account number may be a Java long, and must reach the game whole.
        SDKManager.nativeCallback("EVENT", "{\"uid\":12345678901,\"low\":-2147483649}");
        expect("EVENT||{\"low\":\"-2147483649\",\"uid\":\"12345678901\"}\n", ask("heard"));
        SDKManager.nativeCallback("EVENT", "{\"a\":5,\"b\":");
        expect("EVENT||{\"a\":\"5\"}\n", ask("heard"));
        SDKManager.nativeCallback("EVENT", null);
        SDKManager.nativeCallbackString(null, null);
        TarnoX.videoCompletion();
        expect("EVENT||{}\nVIDEO_COMPLETION||{}\n", ask("heard"));

        SDKManager.nativeSetPlatform(7);
        expect("7", ask("platform"));
        TarnoX.handleOnWindowFocusChanged(false);
        expect("paused", ask("effects"));
        TarnoX.handleOnWindowFocusChanged(true);
        expect("playing", ask("effects"));
        Renderer.nativeOnPause();
        expect("no", ask("animating"));
        Renderer.nativeOnResume();
        expect("yes", ask("animating"));
    }

    static void testTheGameReachesItsHost() {
        perform("observe", "SDK_LOGOUT_SUCCESS");
        perform("openWeb", "http://host/" + TEXT);
        perform("closeWeb", "");
        for (String video : List.of("video/cg.mp4", "video/lottery.mp4", "other")) perform("playVedio", video);
        expectCalls("openWeb [http://host/" + TEXT + ", 1, 2, 3, 4, 1024, 640]", "closeWeb", "playVedio 1",
                    "playVedio 2", "playVedio 0");

        perform("login", "");
        perform("buy", "gems");
        perform("report", "");
        perform("changeServer", "12");
        perform("logout", "");
        expectCalls("login", "buy {\"item\":\"gems\"}",
                    "buy {\"clicked\":0,\"diamond_form\":3,\"m_consume_diamond\":50,\"who\":6}", "changeServer 12",
                    "logout");
        expect("SDK_LOGOUT_SUCCESS||{}\n", ask("heard"));
        expect("[\"¥6\"]", ask("prices"));

        TarnoX.device = TEXT;
        expect(TEXT, ask("device"));
        TarnoX.device = null;
        for (String nothing : List.of("device", "noSuchMethod", "missing class", "throwing")) expect(null, ask(nothing));

        for (Object noManager : new Object[] {null, "an object of another class"}) {
            TarnoX.sdk = noManager;
            perform("login", "");
            perform("logout", "");
            expect(null, ask("prices"));
            expectCalls();
            expect("SDK_LOGOUT_SUCCESS||{}\n", ask("heard"));
        }
    }
}
