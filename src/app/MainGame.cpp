#include "app/MainGame.h"

#include "core/math/Camera.h"
#include "core/services/Ads.h"
#include "core/services/Monitors.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/QELPlatform.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/ui/ViewArea.h"

ScoreCallback g_scoreCallback;

namespace {

constexpr int kLeaderboardBuckets = 64;
// A new player sees no interstitial in the first two minutes, and no rating request in the first ten of play.
constexpr double kFirstAdDelay = 120;
constexpr double kFirstRateDelay = 600;
// The marker an old save of block version 1 reads with.
constexpr int kOldSaveMarker = 9;
constexpr char kBootCrossPromo[] = "bootup-crosspromo";
// The notice that a save failed stands above the bottom of the view, over every screen, for a few seconds.
constexpr float kSaveNoticeAboveBottom = 140;
constexpr float kSaveNoticeLife = 4;

VertexBuffer* MakeStreamBuffer(int vertices, VertexTraits const& traits) {
    Graphics* graphics = Graphics::Ref();
    return graphics ? graphics->CreateVertexBuffer(vertices, traits, BU_STREAM, BP_DEFAULT) : nullptr;
}

void DeleteStreamBuffer(VertexBuffer*& buffer) {
    // Without a device the buffers went with it.
    if (Graphics* graphics = Graphics::Ref())
        graphics->DeleteVertexBuffer(buffer);
    buffer = nullptr;
}

// The three numbers every session event carries.
Analytics::Event SessionEvent(char const* name, int flags, int consecutive, int best, int away) {
    Analytics::Event event = CreateEvent(name, flags);
    event.AddParam("CurrConsecutiveLaunch", consecutive);
    event.AddParam("BestConsecutiveLaunch", best);
    event.AddParam("TimeFromLastSession", away);
    return event;
}

namespace EventFlags {
constexpr int GameUpdated = Property::Session | Property::Progress | Property::SinceInstall | Property::TotalRunTime |
                            Property::Reserved | Property::Coins;
constexpr int SessionStart =
    Property::Session | Property::Progress | Property::SinceInstall | Property::TotalRunTime | Property::Tutorial;
} // namespace EventFlags

} // namespace

ScoreCallback::ScoreCallback() : m_monitors(kLeaderboardBuckets) {}

void ScoreCallback::Register(CString<wchar_t> const& id, ScoreMonitor* monitor) {
    m_monitors.Insert(id, monitor);
}

bool ScoreCallback::IsRegistered(CString<wchar_t> const& id) const {
    return m_monitors.Find(id) != HashMap<CString<wchar_t>, ScoreMonitor*>::kAbsent;
}

void ScoreCallback::ScoreReported(wchar_t const* id, bool success) {
    const uint32_t at = m_monitors.Find(CString<wchar_t>(id));
    if (at != HashMap<CString<wchar_t>, ScoreMonitor*>::kAbsent)
        m_monitors.Get(at)->ScoreReported(id, success);
}

MainGame::StreamBuffers::StreamBuffers() {
    VB::pMenuVB = MakeStreamBuffer(VB::kMenuVertices, VertexTraitBuilder<VT_XYZ, VT_COLOR_U32, VT_UV>::GetTraits());
    VB::pGameVB = MakeStreamBuffer(VB::kGameVertices, VertexTraitBuilder<VT_XYZ, VT_COLOR_U32, VT_UV>::GetTraits());
    VB::pMeshVB =
        MakeStreamBuffer(VB::kMeshVertices, VertexTraitBuilder<VT_XYZ, VT_NORMAL, VT_COLOR_U32, VT_UV>::GetTraits());
}

MainGame::StreamBuffers::~StreamBuffers() {
    DeleteStreamBuffer(VB::pMeshVB);
    DeleteStreamBuffer(VB::pGameVB);
    DeleteStreamBuffer(VB::pMenuVB);
}

MainGame::MainGame() = default;

MainGame::~MainGame() {
    // The tree forgets the screens; they go next, and the buffers they drew into last.
    RemoveChildren();
    UI::ForgetScreens();
    UI::pLevelMenuSetup = nullptr;
}

void MainGame::PointScreens() {
    UI::pLoad = &m_load;
    UI::pBG = &m_bg;
    UI::pMainMenu = &m_mainMenu;
    UI::pGame = &m_game;
    UI::pDailyPrize = &m_dailyPrize;
    UI::pCalendar = &m_calendar;
    UI::pChallenge = &m_challenge;
    UI::pLevelMenu = &m_levelMenu;
    UI::pLevelMenuSetup = &m_levelMenu;
    UI::pThemes = &m_themes;
    UI::pSettings = &m_settings;
    UI::pShop = &m_shop;
    UI::pTop = &m_top;
    UI::pScreenBar = &m_top;
    UI::pAdUI = &m_ads;
    gMinPos = gUICam.GetViewMin();
    gMaxPos = gUICam.GetViewMax();
}

void MainGame::Open(UIElement* parent) {
    UIElement::Open(parent);
    PointScreens();
    m_load.BeginArt(); // its pictures decode on worker threads while the content and the saves are read
    GameData::GetInstance()->Initialize();
    // The scene director read the player state when it was made; the content read now brings it into range.
    ClampGameData();
    LoadPuzzleData();
    CountLaunch();
    StartLeaderboard();
    tovAds::FetchAd(tovAds::CrossPromotion, kBootCrossPromo);
    tovAds::SetClickHandler(LogAdClicked);
    m_top.Open(this);
    m_load.Initialize(ResourceScript());
    m_load.Open(this);
    m_opened = true;
}

void MainGame::CountLaunch() {
    SaveState& state = GetState();
    UserData user = state.GetUserData();
    StatData stats = state.GetStatData();
    const int consecutive = stats.consecutiveDays;
    const int best = stats.bestConsecutiveDays;
    const auto now = static_cast<uint32_t>(QELPlatform::GetEpochTime());
    const uint32_t lastSeen = user.lastSeenTime ? user.lastSeenTime : now;
    const int away = now > lastSeen ? static_cast<int>(now - lastSeen) : 0;
    user.launchCount += 1;
    user.launchValue = 0;
    user.lastSeenTime = now;
    SessionStats::Reset();

    const bool firstLaunch = user.launchCount == 1;
    if (firstLaunch) {
        user.nextAdTime = static_cast<uint32_t>(state.GetTime(kTimerAdPacing) + kFirstAdDelay);
        user.rateTime = static_cast<uint32_t>(state.GetTime(kTimerPlay) + kFirstRateDelay);
    }
    if (user.installTime == 0)
        user.installTime = now;

    // The saved switches silence the banks before anything plays.
    if (user.soundOn == 0)
        Sound::PostEvent(Sfx::SoundOff);
    if (user.musicOn == 0)
        Sound::PostEvent(Sfx::MusicOff);

    if (user.updateMarker > 0) {
        if (user.updateMarker == kOldSaveMarker) {
            user.flagsA |= kDailyPrizeDue;
            user.flagsB &= ~uint32_t{kWentToRate};
            stats.consecutiveDays = 1;
        }
        user.updateMarker = 0;
        Analytics::LogEvent(SessionEvent("GameUpdated", EventFlags::GameUpdated, consecutive, best, away));
    }
    if (user.seed == 0)
        user.seed = QELPlatform::GetRandom();

    // A puzzle save that knows more levels than the record means the record was lost or rolled back. A save made
    // when the game had more levels than it has now reaches no further than every level done.
    const int savedLevels = gPuzzleState.GetPuzzleCount();
    const int levelCount = GameData::GetInstance()->GetPuzzleCount();
    const int reached = savedLevels - 1 < levelCount ? savedLevels - 1 : levelCount;
    if (user.highestLevel < reached) {
        user.highestLevel = static_cast<int16_t>(reached);
        user.flagsA |= kSaveRepaired;
    }
    state.SetUserData(user);
    state.SetStatData(stats);
    SaveGameData();

    // Logged after the save, so the event's standard properties read the record of this launch.
    Analytics::LogEvent(SessionEvent("SessionStart", EventFlags::SessionStart, consecutive, best, away));
    if (firstLaunch)
        Analytics::LogEvent(SessionEvent("SessionStart_First", EventFlags::SessionStart, consecutive, best, away));
}

void MainGame::StartLeaderboard() {
    const CString<wchar_t> id = GameStrings::GetInstance()->Get(L"Leaderboard");
    g_scoreMonitor.Initialize(id.Str());
    g_scoreMonitor.SetScore(0);
    if (!id.IsEmpty() && !g_scoreCallback.IsRegistered(id))
        g_scoreCallback.Register(id, &g_scoreMonitor);
    TovGameCenter::GetInstance()->SetCallback(&g_scoreCallback);
}

void MainGame::Simulate(float dt) {
    GetState().AddTime(kTimerTotal, dt);
    GetState().AddTime(kTimerAdPacing, dt);
    g_scoreMonitor.Update(dt);
    if (SaveFiles::TakeFailureNotice() && UI::pTop) {
        m_saveNotice.InitText(GameStrings::GetInstance()->Get(L"SaveFailed"));
        m_saveNotice.SetPos({0, gMaxPos.y - kSaveNoticeAboveBottom, 0}, {0.5f, 1});
        m_saveNotice.Open(UI::pTop);
        m_saveNotice.Exit(kSaveNoticeLife);
    }
}

void MainGame::RenderAll(Renderer& renderer) {
    UIElement::RenderAll(renderer);
    VB::StartNewFrame();
}
