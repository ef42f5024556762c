// The app's Java class as the library sees it, written for the bridge test: every method the library calls, each
// answering as a phone would, and a log of what arrived.
package com.vendrakel.adservice;

import java.util.HashMap;
import java.util.Map;

public class AdController {
    static final StringBuilder log = new StringBuilder();
    static final Map<String, String> record = new HashMap<>();
    static int adState = 2;

    static void note(String line) {
        log.append(line).append('\n');
    }

    public static native void GameCallback(int kind, int value);
    public static native void SocialCallback(int kind, int code);
    public static native void AdCallback(int slot, int adType);

    public static void GetPhotoImage(String path) { note("GetPhotoImage " + path); }
    public static void GetLibraryImage(String path) { note("GetLibraryImage " + path); }
    public static boolean OpenURL(String url) {
        note("OpenURL " + url);
        return url.startsWith("https://");
    }
    public static boolean MailTo(String address, String subject, String body) {
        note("MailTo " + address + "|" + subject + "|" + body);
        return true;
    }
    public static boolean IsNetworkAvailable() { return true; }
    public static boolean SavePersistentData(String key, String hex) {
        note("SavePersistentData " + key + " " + hex);
        record.put(key, hex);
        return true;
    }
    public static String LoadPersistentData(String key) {
        return record.getOrDefault(key, "");
    }
    public static void PushNotification(int kind, String title, String message, int delay) {
        note("PushNotification " + kind + "|" + title + "|" + message + "|" + delay);
    }
    public static void SocialLogin(int network) {
        note("SocialLogin " + network);
        // The answer comes at once, from inside the call, as some providers do.
        SocialCallback(0, 2);
    }
    public static boolean IsSocialAuthenticated(int network) { return network == 0; }
    public static void SocialShare(int network, int kind, String json) {
        note("SocialShare " + network + " " + kind + " " + json);
        // And this answer comes later, from a thread of the provider's own.
        Thread t = new Thread(() -> SocialCallback(kind, 3));
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            throw new RuntimeException(e);
        }
    }
    public static void FetchAd(int type, String name) { note("FetchAd " + type + " " + name); }
    public static void ShowAd(int type, String name) { note("ShowAd " + type + " " + name); }
    public static void ShowBanner(String name, boolean flag) { note("ShowBanner " + name + " " + flag); }
    public static void HideBanner() { note("HideBanner"); }
    public static int GetAdState(int type, String name) { return adState; }
    public static int GetRewardResult(String name) {
        if (name.equals("boom"))
            throw new IllegalStateException("the provider failed");
        return name.equals("reward") ? 1 : 0;
    }
    public static String GetBannerDimensions() { return "0 1824 1080 96"; }
    public static boolean IsBannerShowing() { return true; }
    public static void ShowMediationDialog() { note("ShowMediationDialog"); }
    public static void Analytics_LogEvent(String name, String params) { note("LogEvent " + name + " " + params); }
    public static void Analytics_LogProperties(String params) { note("LogProperties " + params); }
    public static void Analytics_LogAttribution(String name, String params) {
        note("LogAttribution " + name + " " + params);
    }
}
