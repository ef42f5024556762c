// The native half of the bridge test: runs the library's wrappers of the Java side from inside a real Java VM.
#include "core/services/Ads.h"
#include "core/services/Analytics.h"
#include "core/services/QELApp.h"
#include "core/services/Social.h"
#include "core/system/QELPlatform.h"
#include "platform/java/Callbacks.h"
#include "platform/java/JavaCall.h"

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Failure messages, one to a line, handed back to Java at the end of runBridge; an empty text
// means that every expectation held.
std::string g_failures;
// What the advert and game handlers received, in order. It is kept between the two native entry
// points, since runBridge installs the handlers and checkCallbacks reads the list.
std::vector<std::string> g_heard;
std::thread::id g_main;

// Records a message only once, because the same expectations run again in every round. The test is
// for contained text, so no message should be a part of another.
void Expect(bool ok, const std::string& what) {
    if (!ok && g_failures.find(what) == std::string::npos)
        g_failures += what + "\n";
}

// One pass over the wrappers. It is repeated many times, so it must leave no callback waiting: the
// callbacks here capture local variables by reference.
void Round() {
    QELApp::GetUserImage("/tmp/a.jpg", true);
    QELApp::GetUserImage("/tmp/b.jpg", false);
    Expect(QELApp::OpenURL("https://example.org/"), "OpenURL gives the Java answer");
    Expect(!QELApp::OpenURL("\xff\xfe"), "text that is not modified UTF-8 still goes across");
    // A character outside the basic plane takes four bytes in UTF-8, but modified UTF-8 writes it
    // as two surrogates of three bytes each, so it cannot cross unchanged.
    QELApp::OpenURL("https://example.org/\xf0\x9f\x98\x80");
    Expect(QELApp::MailTo("help@example.org", "Hello", "Line one\nLine two"), "MailTo gives the Java answer");
    Expect(QELPlatform::IsNetworkAvailable(), "IsNetworkAvailable gives the Java answer");

    // A zero byte and one above 0x7F would show up a transfer that treated the data as text or
    // lost the upper half of the byte range.
    QEL::Array<unsigned char> bytes;
    bytes.Push(0x00);
    bytes.Push(0xAB);
    Expect(QELApp::SavePersistentData("user", bytes), "SavePersistentData gives the Java answer");
    QEL::Array<unsigned char> back;
    Expect(QELApp::LoadPersistentData("user", back) && back.Count() == 2 && back[1] == 0xAB,
           "LoadPersistentData reads back the bytes");
    Expect(!QELApp::LoadPersistentData("nothing", back), "an empty answer counts as nothing stored");
    QELPlatform::PushNotification(4, L"Prize", L"Come back", 3600);

    int signedIn = 0;
    Social::Callback onLogin = [&](Social::ResponseCode code) { signedIn = code; };
    Social::Login(0, &onLogin);
    Expect(signedIn == Social::Code::Success && !Social::callbacks[Social::SignIn],
           "an answer from inside the call reaches the callback at once");
    Expect(Social::IsAuthenticated(0) && !Social::IsAuthenticated(1), "IsSocialAuthenticated gives the Java answer");
    int shared = 0;
    Social::Callback onShare = [&](Social::ResponseCode code) { shared = code; };
    Social::Share(3, L"Help me", "/tmp/p.jpeg", "https://example.org", &onShare);
    // Zero is the starting value, so it shows that the callback has not run yet; PumpCallbacks
    // then delivers the answer on this thread, while shared and onShare still exist.
    Expect(shared == 0, "an answer from another thread waits for the main thread");
    Java::PumpCallbacks();
    Expect(shared == Social::Code::Cancelled, "the waiting answer arrives with the next frame");

    tovAds::FetchAd(tovAds::Interstitial, "level_end");
    Expect(tovAds::IsAdReady("level_end"), "GetAdState gives the Java answer");
    tovAds::ShowAd("level_end");
    tovAds::ShowBanner("banner", true);
    tovAds::HideBanner("banner");
    tovAds::Advert banner = tovAds::GetAd("banner");
    Expect(banner.y == 1824 && banner.width == 1080 && banner.height == 96, "the banner's place is read");
    Expect(tovAds::GetRewardResult("reward") == 1, "GetRewardResult gives the Java answer");
    // A Java exception left pending would also upset the JNI calls that follow, so the rest of the
    // round depends on its being cleared.
    Expect(tovAds::GetRewardResult("boom") == 0, "a throwing method answers nothing");
    Expect(tovAds::IsBannerShowing(), "IsBannerShowing gives the Java answer");
    tovAds::ShowMediationDialog();

    Analytics::Event e("LevelComplete");
    e.AddParam("Level", 12);
    e.AddParam("Mode", "");
    e.AddParam("Pack", 2);
    Analytics::LogEvent(e);
    Analytics::Event p("props");
    p.AddParam("Coins", 5);
    Analytics::LogProperties(p);
    Analytics::Event a("ab12cd");
    a.AddParam("revenue", 1);
    Analytics::LogAttribution(a);

    Expect(!Java::Call("NoSuchMethod", "()Z").found, "a missing method is reported as missing");
    // JNI looks a method up by name and signature together, so OpenURL taking an int is not found,
    // although the calls above reach OpenURL with a text.
    Expect(!Java::Call("OpenURL", "(I)Z", {Java::Value::Int(1)}).found, "a wrong signature is a missing method");
}

} // namespace

extern "C" {

// Binds the calling thread as the main one and installs the handlers before the first round,
// because Round relies on answers from this thread arriving at once and those from others waiting
// for PumpCallbacks.
JNIEXPORT jstring JNICALL Java_com_vendrakel_adservice_BridgeTest_runBridge(JNIEnv* env, jclass, jint rounds) {
    Expect(Java::HasVirtualMachine(), "the library saw the Java VM load it");
    g_main = std::this_thread::get_id();
    Java::BindMainThread();
    Social::InstallCallback();
    tovAds::InstallCallback();
    tovAds::SetClickHandler([](int type) { g_heard.push_back("ad " + std::to_string(type)); });
    // A call on the wrong thread gets " elsewhere" added to its entry, so it can no longer match
    // the texts that checkCallbacks expects.
    Java::SetGameHandler([](int kind, int value) {
        const bool onMain = std::this_thread::get_id() == g_main;
        g_heard.push_back("game " + std::to_string(kind) + " " + std::to_string(value) + (onMain ? "" : " elsewhere"));
    });
    for (int i = 0; i < rounds; ++i)
        Round();
    // Every call above made and released its references within this one native frame; a leak would pile up here
    // and the VM's checks would report it.
    return env->NewStringUTF(g_failures.c_str());
}

// Has to run after runBridge, on the same thread, once the Java side has fired its callbacks.
JNIEXPORT jstring JNICALL Java_com_vendrakel_adservice_BridgeTest_checkCallbacks(JNIEnv* env, jclass) {
    std::string failures;
    // Exactly these three may have arrived so far. A fourth entry here would mean that the
    // callback from the other thread had not waited.
    const std::vector<std::string> direct = {"game 5 0", "game 2 7", "ad 4"};
    if (g_heard != direct)
        failures += "callbacks from the main thread did not run at once\n";
    // Delivers the queued callback, which must bring the list to four entries with "game 1 0" last
    // and no mark of a foreign thread.
    Java::PumpCallbacks();
    if (g_heard.size() != 4 || g_heard.back() != "game 1 0")
        failures += "a callback from another thread did not wait for the main thread\n";
    return env->NewStringUTF(failures.c_str());
}

} // extern "C"
