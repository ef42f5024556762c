// Loads the game's library into a real Java VM and drives its Java bridge from both sides. Run with -Xcheck:jni:
// the VM then reports any misuse of JNI, and the test fails on any such report.
package com.vendrakel.adservice;

public class BridgeTest {
    // Runs every wrapper of the library against AdController, many rounds; returns what went wrong, or "".
    static native String runBridge(int rounds);
    // Whether the callbacks that arrived reached the handlers, and on which thread; returns what went wrong.
    static native String checkCallbacks();

    public static void main(String[] args) {
        System.load(args[0]); // the game's library: its JNI_OnLoad finds AdController
        System.load(args[1]); // the test's driver
        String failures = runBridge(40);

        // The Java side's own calls into the library: the game, advert and social callbacks, from this thread and
        // from another.
        AdController.GameCallback(5, 0);
        AdController.GameCallback(2, 7);
        AdController.AdCallback(9, 4);
        Thread other = new Thread(() -> AdController.GameCallback(1, 0));
        other.start();
        try {
            other.join();
        } catch (InterruptedException e) {
            throw new RuntimeException(e);
        }
        failures += checkCallbacks();

        String log = AdController.log.toString();
        String[] expected = {
            "GetPhotoImage /tmp/a.jpg", "GetLibraryImage /tmp/b.jpg", "OpenURL https://example.org/",
            "MailTo help@example.org|Hello|Line one\nLine two", "SavePersistentData user 00AB",
            "PushNotification 1|Prize|Come back|3600", "SocialLogin 0",
            "SocialShare 3 1 {\"title\":\"\",\"desc\":\"Help me\",\"url\":\"https://example.org\","
                + "\"imagePath\":\"/tmp/p.jpeg\",\"invite\":\"\",\"request\":\"\",\"objectId\":\"\"}",
            "FetchAd 2 level_end", "ShowAd 2 level_end", "ShowBanner banner true", "HideBanner",
            "ShowMediationDialog", "LogEvent LevelComplete Level\t12\tPack\t2\t", "LogProperties Coins\t5\t",
            "LogAttribution ab12cd revenue\t1\t", "OpenURL \uFFFD\uFFFD", "OpenURL https://example.org/\uD83D\uDE00"};
        for (String e : expected)
            if (!log.contains(e + "\n"))
                failures += "the Java side never heard: " + e + "\n";
        if (!failures.isEmpty()) {
            System.out.print(failures);
            System.exit(1);
        }
        System.out.println("bridge: ok");
    }
}
