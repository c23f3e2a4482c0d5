package com.quillmoor.tarnogp;

public class SDKManager {
    static native void nativeSetPlatform(int code);
    static native void nativeCallbackString(String name, String value);
    static native void nativeCallback(String name, String json);

    /** A guest's account, named after the device. */
    void login() {
        TarnoX.calls.add("login");
        String account = TarnoX.device;
        TarnoX.later.add(() -> {
            nativeCallback("USERFROMQUICK", null);
            nativeCallback("SDK_LOGIN_SUCCESS", "{\"account\":\"" + account + "\"}");
        });
    }
    void buy(String json) { TarnoX.calls.add("buy " + json.replaceAll("\\s", "")); }
    void logout() { TarnoX.calls.add("logout"); }
    void changeServer(int id) { TarnoX.calls.add("changeServer " + id); }
    String getPrices() { return "[\"¥6\"]"; }
}
