/*
 * Serves the player's aids during a puzzle: sharing a picture of it, paying for hints, timing the
 * free one, counting and logging use, and showing an advert after a suspension. ShareWithFriend
 * draws the UI tree with a caption, captures the screen, stores a JPEG and only then passes that
 * file's path to Social. The functions keep their state elsewhere, in the saved record, the
 * statistics, g_shareImage and gCurrSuspendCount, the last shared by ExpectSuspend and
 * ConsumeShortSuspend.
 */
#include "game/puzzle/PlayHelp.h"

#include "core/BuildSettings.h"
#include "core/math/Camera.h"
#include "core/scene/SceneGlobals.h"
#include "core/services/Ads.h"
#include "core/services/ImageEncoders.h"
#include "core/system/QELPlatform.h"
#include "core/text/CString.h"
#include "core/text/Format.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameStrings.h"
#include "game/data/PuzzleData.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/topbar/AdUI.h"
#include "game/topbar/TopUI.h"
#include "render/device/Capture.h"
#include "render/device/Graphics.h"
#include "render/draw/Renderer.h"
#include "render/draw/Sprite.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/text/TextBox.h"
#include "render/ui/Fonts.h"
#include "render/ui/UIElement.h"
#include "render/ui/ViewArea.h"

namespace PlayHelp {

namespace {

constexpr float kDesignWidth = 576;
constexpr float kBarHeight = 64;
constexpr int kDesignHeight = 1024;
constexpr int kShareHeight = 924; // of the design rows: the bottom of the wheel is left out
constexpr int kJpegQuality = 85;
constexpr int kShareNetwork = 3;
constexpr unsigned kBlack = 0xff000000;
constexpr int kNoCoinsEvent = Property::Session | Property::Progress | Property::TotalRunTime | Property::Ads |
                              Property::Reserved | Property::Coins | Property::Level | Property::TotalHints;
constexpr int kShareResultEvent = Property::Coins | Property::Level | Property::TotalHints;

void DrawCaption(Renderer& renderer) {
    Sprite bar;
    bar.SetVertexBuffer(VB::pGameVB);
    bar.SetShader(Shader::Colour);
    bar.SetColor(kBlack);
    bar.SetOrigin({0, 0});
    bar.SetSize({kDesignWidth, kBarHeight});
    // x = 0 is the middle of the screen, so the bar runs from -288 to 288, the same centred strip
    // that SavePicture captures.
    bar.SetPos({-kDesignWidth / 2, gMinPos.y, 0});
    bar.Render(renderer);

    Sprite icon;
    icon.SetVertexBuffer(VB::pGameVB);
    icon.SetShader(Shader::Texture);
    icon.SetAnimation(GetAnimResource("icon_share"));
    icon.SetColor(kBlack);
    icon.SetOrigin({0, 0});
    const Vec3 iconAt{-kDesignWidth / 2 + 2, gMinPos.y + 2, 0};
    icon.SetPos(iconAt);
    icon.Render(renderer);

    const float iconWidth = icon.GetSize().x;
    TextBox caption;
    caption.Initialize(VB::pGameVB, GetFontResource(Fonts::Medium), TextFormat::Label);
    caption.SetSize({kDesignWidth - iconWidth, kBarHeight});
    caption.SetText(L"Find the missing words!");
    caption.SetColor(0xffffffff);
    caption.SetPos(iconAt + Vec3{0.75f * iconWidth, 0, 0});
    caption.Render(renderer);
}

void SavePicture(UIElement* root) {
    Renderer renderer(kShareIndices);
    PrepareShareRenderer(renderer);
    if (root)
        root->RenderAll(renderer);
    // Depth testing is off, so the caption is drawn after the tree in order to lie over it.
    DrawCaption(renderer);
    renderer.Render();
    renderer.Clear();

    const int screenW = Graphics::GetDisplayWidth();
    const int screenH = Graphics::GetDisplayHeight();
    // The centred strip has the design's proportions: a display 1200 by 1920 gives w = 1080, h =
    // 1732 and a left edge at 60. Multiplying before dividing keeps the integer result from
    // collapsing to zero.
    const int w = screenH * static_cast<int>(kDesignWidth) / kDesignHeight;
    const int h = screenH * kShareHeight / kDesignHeight;
    KeepSharePicture((screenW - w) / 2, 0, w, h, kShareHeight);
}

} // namespace

void PrepareShareRenderer(Renderer& renderer) {
    renderer.SetTransform(TT_VIEW, gUICam.GetTransform().GetInverse());
    renderer.SetTransform(TT_PROJECTION, gUICam.GetProjTransform());
    renderer.SetDepthTest(DT_OFF);
}

void KeepSharePicture(int x, int y, int width, int height, int rows) {
    // The height check also protects the division below.
    if (!CaptureScreen(x, y, width, height, g_shareImage) || g_shareImage.GetHeight() <= 0)
        return;
    // Width follows height to keep the proportions: 1080 by 1732 at 924 rows becomes 576 by 924.
    // With rows at 0 the captured size is kept.
    if (rows > 0)
        ResizeImage(g_shareImage.GetWidth() * rows / g_shareImage.GetHeight(), rows, g_shareImage);
    QEL::Array<unsigned char> jpeg;
    // The image is marked busy just while the encoder reads its pixels.
    g_shareImage.SetBusy(true);
    CompressJPEG(g_shareImage.GetData(), g_shareImage.GetWidth(), g_shareImage.GetHeight(), kJpegQuality, jpeg);
    g_shareImage.SetBusy(false);
    if (!jpeg.IsEmpty())
        SaveUserFile(kShareFile, jpeg.Data(), jpeg.Count());
}

void SendSharePicture(Social::Callback* callback) {
    FileName path = GetUserPath();
    path.SetFileName(kShareFile);
    // Must come before Share, which may suspend the game: that suspension is then already
    // accounted for when ConsumeShortSuspend looks.
    ExpectSuspend();
    Social::Share(kShareNetwork, GameStrings::GetInstance()->Get(L"AskFriend_ShareMsg").Str(), path.GetFullPath().Str(),
                  "", callback);
}

bool CanPayHint(bool free) {
    return free || GetState().GetUserData().coins >= kHintPrice;
}

// The balance is not checked here, so CanPayHint must have agreed first with the same free flag.
// The statistics count paid and free hints alike, while the free count goes into the caller's
// puzzle, which this does not save.
void ChargeHint(PuzzleData& puzzle, bool free) {
    ChangeUser([&](UserData& user) {
        user.UpdateRunTime();
        if (!free)
            user.coins -= kHintPrice;
    });
    if (free)
        puzzle.freeHints += 1;
    StatData stats = GetState().GetStatData();
    stats.totalHints += 1;
    GetState().SetStatData(stats);
}

void HintWithoutCoins() {
    // The event carries the total run time, so that is brought up to date before the event is
    // created.
    ChangeUser([](UserData& user) { user.UpdateRunTime(); });
    Analytics::LogEvent(CreateEvent("HintNoCoins", kNoCoinsEvent));
}

// The statistics are edited as a local copy and must be set back, or the count is lost. The new
// total is returned for the caller's use.
int CountShuffle() {
    StatData stats = GetState().GetStatData();
    stats.totalShuffles += 1;
    GetState().SetStatData(stats);
    return stats.totalShuffles;
}

int CountAsk() {
    StatData stats = GetState().GetStatData();
    stats.totalAskFriends += 1;
    GetState().SetStatData(stats);
    return stats.totalAskFriends;
}

// Logs one event under up to three names: its own, the lesson's while one is running, and
// firstName only until firstBit is marked. The event is taken by value, so renaming it leaves the
// caller's unchanged, and its own name must be logged before SetName replaces it. The save comes
// last so that it includes the new mark.
void LogUse(Analytics::Event event, char const* lessonName, bool lessonRunning, char const* firstName,
            uint32_t firstBit) {
    Analytics::LogEvent(event);
    if (lessonRunning) {
        event.SetName(lessonName);
        Analytics::LogEvent(event);
    }
    if (!IsSeen(firstBit)) {
        event.SetName(firstName);
        Analytics::LogEvent(event);
        MarkSeen(firstBit);
    }
    SaveGameData();
}

void ShareWithFriend(UIElement* root, Social::Callback* callback) {
    SavePicture(root);
    SendSharePicture(callback);
}

void LogShareResult(Social::ResponseCode code) {
    // Any code other than cancelled or success is logged as a failure.
    char const* name = code == Social::Code::Cancelled ? "AskFriend_Cancel"
                       : code == Social::Code::Success ? "AskFriend_Success"
                                                       : "AskFriend_Failed";
    Analytics::LogEvent(CreateEvent(name, kShareResultEvent));
    if (code == Social::Code::Success)
        Analytics::LogAttribution(Analytics::Event(BuildSettings::kTokenAskFriend));
}

// Reports new suspensions once, however many there were: with 4 stored and a count of 6 it stores
// 6 and returns true, and the next call returns false.
bool ConsumeShortSuspend() {
    const auto count = static_cast<int32_t>(SessionStats::suspendCount);
    if (gCurrSuspendCount >= count)
        return false;
    gCurrSuspendCount = count;
    return true;
}

// Counts one suspension ahead: at 4 it stores 5, so when the count reaches 5 ConsumeShortSuspend
// returns false, and only a sixth is reported.
void ExpectSuspend() {
    gCurrSuspendCount = static_cast<int32_t>(SessionStats::suspendCount) + 1;
}

bool ShowSuspendAdvert() {
    constexpr char kAdSuspend[] = "interstitial-suspend";
    // Without a ready advert or the advert screen, a fetch is requested and false tells the caller
    // that nothing was opened.
    if (!tovAds::IsAdReady(kAdSuspend) || !UI::pAdUI) {
        tovAds::FetchAd(tovAds::Interstitial, kAdSuspend);
        return false;
    }
    UI::pAdUI->ShowAd(kAdSuspend, AdUI::GameSuspended, 0, {0, 0, 0});
    UI::pAdUI->Open(UI::pTop);
    return true;
}

bool FreeHintCountdown(CString<wchar_t>& text) {
    const auto now = static_cast<uint32_t>(QELPlatform::GetEpochTime());
    const uint32_t due = GetState().GetUserData().nextFreeHintTime;
    text.SetLength(0);
    // Must precede the subtraction, which is unsigned and would wrap once the due time has passed.
    // At 940 with 1000 due, 60 seconds are formatted; from 1000 on, the text stays empty and the
    // result is true.
    if (now >= due)
        return true;
    FormatTime(false, true, true, false, static_cast<float>(due - now), text);
    return false;
}

void StartFreeHintWait() {
    const auto now = static_cast<uint32_t>(QELPlatform::GetEpochTime());
    // An absolute time is stored, not a remaining one, so the wait goes on while the game is
    // closed.
    ChangeUser([now](UserData& user) { user.nextFreeHintTime = now + kFreeHintWait; });
}

} // namespace PlayHelp
