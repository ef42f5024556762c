/*
 * Runs the bar at the top of the screen: the coin count, the way into the shop, the banner advert
 * and the coins that fly in when an amount is paid. ShowUI builds the parts the first time the bar
 * is shown, and the icon's vertex buffer serves as the sign that they exist. AddCoins changes no
 * saved total; it launches coins that carry shares of the amount. RollCount aims at the saved
 * coins less those shares, so the count rises as coins land. Simulate moves everything, Render
 * draws the bar, and RenderEnd draws the flying coins and amounts.
 */
#include "game/topbar/TopUI.h"

#include "core/math/Camera.h"
#include "core/math/Parametric.h"
#include "core/services/Ads.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/QELPlatform.h"
#include "core/system/RNG.h"
#include "core/text/Format.h"
#include "game/save/DailyRun.h"
#include "game/save/PlayerRecord.h"
#include "game/save/SaveState.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/topbar/ShopUI.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

namespace {

constexpr char kBanner[] = "banner-default";
constexpr float kBannerPeriod = 1;
// A share of the remaining distance per second, so at 60 steps a second the bar covers a sixth of
// it each step. The step must stay under 0.1 s for the bar to arrive without overshooting.
constexpr float kSlideRate = 10;
constexpr float kBounceRate = 5;
constexpr float kLandingScale = 1.5f;
// How fast the count rolls: six times the distance left, plus a little, every second.
constexpr float kRollRate = 6;
constexpr float kRollLead = 10;
// The box's shader adds this colour to the picture, so black leaves the picture as it is.
constexpr unsigned kSettled = 0xff000000;
constexpr unsigned kGainColour = 0xffffd200;
constexpr unsigned kLossColour = 0xff5400d3;
// Number of coins still to roll at which the tint is at full strength; fewer give a weaker tint.
constexpr float kGainFull = 20;
constexpr float kLossFull = 50;
constexpr int kCountFormat = 36;
constexpr float kCountInset = 112;
// The coin box takes presses a little outside what it shows.
constexpr Vec2 kBoxReach{40, 32};

// The coins' flight.
constexpr float kBurstDelayStep = 0.01f;
// Seconds from the throw until the pull toward the bar begins. The first leg lasts 0.5 to 0.85 s,
// so for the slower coins the two legs overlap.
constexpr float kSecondLegStart = 0.6f;
constexpr float kLandedSize = 32;
constexpr unsigned kGlintColour = 0xfffff1c7;
constexpr float kGlintScale = 4;
constexpr unsigned kCounterColour = 0xffb5ff4b;
constexpr float kCounterRise = 0.4f;
// The amount rises for 0.4 s, stands until 0.7 s, fades for 0.2 s and is gone at 0.9 s.
constexpr float kCounterFadeStart = 0.7f;
constexpr float kCounterFade = 0.2f;
constexpr float kCounterDelay = 0.1f;

float RandomSigned() {
    return gRngFast.GenerateF32() * 2 - 1;
}

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

// The colour's channels faded toward black by b, its alpha toward opaque.
unsigned Blend(unsigned colour, float b) {
    // With b = 0.5 the gain colour 0xffffd200 becomes 0xff7f6900. At b = 0 the result is kSettled,
    // so the tint runs out without a jump.
    auto channel = [&](int shift) { return static_cast<unsigned>(static_cast<float>((colour >> shift) & 0xff) * b); };
    const float alpha = static_cast<float>(colour >> 24) * b + 255 * (1 - b);
    return (static_cast<unsigned>(alpha) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

} // namespace

TopUI::TopUI() = default;

// ---- the bar ----

void TopUI::Open(UIElement* parent) {
    SetFlags(kDefaultFlags | UIFlag::KeepOnTop);
    // A bar that already has a parent stays under it, whatever parent is passed.
    if (!GetParent() && parent)
        parent->AddChild(this, kDefaultFlags);
    m_menu.Open(this);
    m_timeOpen = 0;
    m_bannerTimer = 0;
    GetLayout().offset = {0, 0, 0};
    // Starting from the saved total keeps the count from rolling up from zero.
    m_shownValue = static_cast<float>(GetState().GetUserData().coins);
    m_shown = false;
    if (!tovAds::IsAdReady(kBanner))
        tovAds::FetchAd(tovAds::Banner, kBanner);
}

// Called by ShowUI before anything is drawn or pressed. The box comes first, as the count and the
// icon are placed against it, and the help button is placed against the menu button.
void TopUI::Build() {
    Shape(*this, Anchor::TopRight, {ViewSize().x, kHeight});

    m_box.SetVertexBuffer(VB::pMenuVB);
    m_box.SetAnimation(Theme::GetAnim(Theme::Pic::CoinBox));
    m_box.SetShader(Shader::TextureAddColour);
    m_box.SetColor(kSettled);
    Shape(m_box, Anchor::TopRight, m_box.GetSize());
    Place(m_box, Anchor::TopRight, *this, Anchor::TopRight, {-8, -5});

    m_count.Initialize(VB::pMenuVB, GetFontResource(Fonts::Small), kCountFormat);
    // No ordinary count is -1, so the first Render is sure to lay out the text.
    m_countShown = -1;
    m_count.SetShader(Shader::Text);
    Shape(m_count, Anchor::Centre, {m_box.layout.size.x - kCountInset, m_box.layout.size.y});
    Place(m_count, Anchor::Centre, m_box, Anchor::Centre, {-6, 0});

    // From here on the bar counts as built for ShowUI, ProcessMessage and Render.
    m_icon.SetVertexBuffer(VB::pMeshVB);
    m_icon.SetAnimation(GetAnimResource("smallcoin"));
    m_icon.SetShader(Shader::Texture);
    Shape(m_icon, Anchor::Centre, m_icon.GetSize());
    Place(m_icon, Anchor::Centre, m_box, Anchor::Left);

    m_coins.RemoveAll();
    m_counters.RemoveAll();
    m_coins.Push(kCoins);
    m_counters.Push(kCoins);
    for (int i = 0; i < kCoins; ++i) {
        Currency& coin = m_coins.GetItem(i);
        coin.coin.Initialize();
        Sprite& glint = coin.coin.GetGlint();
        // CoinMesh::Initialize has already given the glint a look of its own. These lines replace
        // it and so must come after that call.
        glint.SetAnimation(GetAnimResource("glint"));
        glint.SetShader(Shader::ColourMaskGlow);
        glint.SetColor(kGlintColour);
        glint.SetOrigin(Anchor::Centre);
        glint.SetVertexBuffer(VB::pMenuVB);
        // Points into this bar, so the bar must stay at the same address as long as its coins are
        // used.
        coin.target = &m_icon.layout;
        Counter& counter = m_counters.GetItem(i);
        counter.text.Initialize(VB::pMenuVB, GetFontResource(Fonts::Currency), kCountFormat);
        counter.text.SetShader(Shader::Text);
        counter.text.SetColor(kCounterColour);
        counter.text.SetOrigin(Anchor::Centre);
        counter.value = 0;
    }

    AnimationData const& menu = Theme::GetAnim(Theme::Pic::MenuButton);
    m_menu.Initialize(VB::pGameVB, menu, {0, 0, 0}, kMenuButton);
    Shape(m_menu, Anchor::Centre, {static_cast<float>(menu.width), static_cast<float>(menu.height)});
    Place(m_menu, Anchor::TopLeft, *this, Anchor::TopLeft, {4, -7});
    AnimationData const& help = Theme::GetAnim(Theme::Pic::HelpButton);
    m_help.Initialize(VB::pGameVB, help, {0, 0, 0}, kHelpButton);
    Shape(m_help, Anchor::Centre, {static_cast<float>(help.width), static_cast<float>(help.height)});
    Place(m_help, Anchor::Left, m_menu, Anchor::Right);

    // Starts out of sight above the screen, so that a bar shown without instant slides in.
    GetLayout().offset = {0, -kHeight, 0};
}

// Without instant only the wish is recorded, and Simulate slides the bar there. Build has to run
// before the instant placing, because it ends by moving the bar out of sight.
void TopUI::ShowUI(bool show, bool instant) {
    m_shown = show;
    if (show && !m_icon.GetVertexBuffer())
        Build();
    if (!show && UI::pShop)
        UI::pShop->Close();
    if (instant)
        GetLayout().offset = {0, show ? 0 : -kHeight, 0};
}

void TopUI::ShowBanner(bool allowed) {
    m_bannerAllowed = allowed;
    // Lets KeepBanner act at the next step instead of up to a second later.
    m_bannerTimer = 0;
}

// Keeps the bar's top right corner on the view's, whatever the camera and the view size have
// become since the last draw.
void TopUI::PlaceBar() {
    Shape(*this, Anchor::TopRight, {ViewSize().x, kHeight});
    GetLayout().transform.SetTranslation(gUICam.GetPos() + Vec3{gMaxPos.x, gMinPos.y, gUICam.GetViewDepth()});
}

void TopUI::OpenCoinShop(bool forced) {
    if (!UI::pShop)
        return;
    // Unless the shop is forced, the location comes from the player's record, so whoever wants
    // another one logged must store it there first.
    UI::pShop->InitCoinShop(forced ? ShopLocation::CoinForced
                                   : static_cast<ShopLocation>(GetState().GetUserData().shopLocation));
    UI::pShop->Open(this);
}

int TopUI::ProcessMessage(InputMessage const& msg) {
    if (m_menu.HasFocus() || m_help.HasFocus())
        return 1;
    if (msg.type != InputMessage::TouchPressed || !m_icon.GetVertexBuffer())
        return 0;
    const Vec3 at = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
    const QEL::TRect<float> box = WorldRect(m_box.layout);
    // Half the reach goes to each side. A box from x = 500 to 700 takes presses from 480 up to,
    // but not including, 720.
    if (at.x < box.x - kBoxReach.x / 2 || at.x >= box.x + box.width + kBoxReach.x / 2 ||
        at.y < box.y - kBoxReach.y / 2 || at.y >= box.y + box.height + kBoxReach.y / 2)
        return 0;
    // Done before the shop opens, because the event that ShopUI::Open logs asks for the total run
    // time.
    ChangeUser([](UserData& user) { user.UpdateRunTime(); });
    OpenCoinShop(false);
    return 1;
}

void TopUI::Simulate(float dt) {
    m_timeOpen += dt;
    Layout& bar = GetLayout();
    const float f = kSlideRate * dt;
    const float target = m_shown ? 0 : -kHeight;
    bar.offset.y += (target - bar.offset.y) * f;
    bar.offset.x += (0 - bar.offset.x) * f;
    bar.offset.z += (0 - bar.offset.z) * f;

    // A landing coin sets this scale to 1.5. At 60 steps a second a twelfth of the excess goes
    // each step, so 1.5 is followed by about 1.46.
    Vec3& bounce = m_icon.layout.scale;
    for (int i = 0; i < 3; ++i)
        bounce[i] += (1 - bounce[i]) * kBounceRate * dt;

    // Runs before the coins move, so a coin that lands in this step raises the count's target in
    // the next.
    RollCount(dt);
    m_coins.Simulate(dt);
    m_counters.Simulate(dt);
    KeepBanner(dt);
    CrossMidnight();
}

// Coins still waiting for their throw are active and counted too; otherwise the count would rise
// before they had left.
int TopUI::CoinsInFlight() const {
    int carried = 0;
    for (int i = 0; i < m_coins.GetCount(); ++i)
        if (m_coins.GetItem(i).IsActive())
            carried += m_coins.GetItem(i).carried;
    return carried;
}

void TopUI::RollCount(float dt) {
    // If 50 coins are paid into a record of 100 and one flying coin carries them, the target is
    // 150 - 50 = 100 until it lands, then 150.
    const auto target = static_cast<float>(GetState().GetUserData().coins - CoinsInFlight() - m_held);
    // Measured from the whole number on display: a count of 99.7 reads 99, so a target of 100 is 1
    // away.
    const float d = target - static_cast<float>(static_cast<int>(m_shownValue));
    const float before = m_shownValue;
    // The lead keeps the last coins from crawling. At 60 steps a second a distance of 100 moves
    // the count by 11, and a distance of 1 still moves it by 1.1; the check below stops it from
    // passing the target.
    m_shownValue += (d + kRollLead * (d >= 0 ? 1.0f : -1.0f)) * kRollRate * dt;
    // Shown as a whole number, a count less than a coin above the target already reads as the target; left to
    // roll, it would creep up again and never settle.
    if (d == 0 || (before <= target && m_shownValue >= target) || (before >= target && m_shownValue <= target))
        m_shownValue = target;
    // Ten coins still to gain give half the gold tint; 25 still to lose give half the loss tint.
    const float left = target - m_shownValue;
    if (left > 0)
        m_box.SetColor(Blend(kGainColour, std::min(left / kGainFull, 1.0f)));
    else if (left < 0)
        m_box.SetColor(Blend(kLossColour, std::min(left / -kLossFull, 1.0f)));
    else
        m_box.SetColor(kSettled);
}

void TopUI::KeepBanner(float dt) {
    m_bannerTimer -= dt;
    if (m_bannerTimer > 0)
        return;
    m_bannerTimer = kBannerPeriod;
    if (!m_bannerAllowed) {
        tovAds::HideBanner(kBanner);
        return;
    }
    tovAds::Advert const* banner = tovAds::RefreshAd(kBanner);
    // An advert that is not known is treated like None and fetched. States without a case are left
    // alone until the next look a second later.
    switch (banner ? banner->state : tovAds::None) {
    case tovAds::None: tovAds::FetchAd(tovAds::Banner, kBanner); break;
    case tovAds::Ready:
    case tovAds::Hidden: tovAds::ShowBanner(kBanner, false); break;
    default: break;
    }
}

void TopUI::CrossMidnight() {
    // Works on copies and writes them back only when PassMidnight reports a change, so the
    // step-by-step call does not save each time.
    UserData user = GetState().GetUserData();
    StatData stats = GetState().GetStatData();
    if (!PassMidnight(user, stats, static_cast<uint32_t>(QELPlatform::GetEpochTime())))
        return;
    GetState().SetUserData(user);
    GetState().SetStatData(stats);
    SaveGameData();
}

void TopUI::Frame() {
    // Drops presses on the menu button while the bar is hidden, so that none is waiting when it
    // returns.
    if (!m_shown)
        m_menu.ResetInput();
}

void TopUI::Render(Renderer& renderer) {
    if (!m_icon.GetVertexBuffer())
        return;
    PlaceBar();
    // Taken from the theme at each draw, so a change of theme shows without a rebuild. The sizes
    // stay those measured in Build.
    m_box.SetAnimation(Theme::GetAnim(Theme::Pic::CoinBox));
    m_box.Render(renderer);

    // The text is laid out again only when the number changes.
    if (const int shown = static_cast<int>(m_shownValue); shown != m_countShown) {
        CString<wchar_t> text;
        FormatNumberW(shown, text, L",");
        m_count.SetText(text);
        m_countShown = shown;
    }
    const float width = m_count.GetTextSize().x;
    // The count shrinks to fit but never grows: 160 wide in a space of 128 gives 0.8. An empty
    // text has no width and must not be divided by.
    const float scale = width > 0 ? std::min(1.0f, m_count.layout.size.x / width) : 1.0f;
    m_count.SetScale({scale, scale});
    m_count.Render(renderer);

    m_icon.Render(renderer);
    m_menu.SetAnimation(0, Theme::GetAnim(Theme::Pic::MenuButton));
    m_help.SetAnimation(0, Theme::GetAnim(Theme::Pic::HelpButton));
}

// The amounts come after the coins, so that they are drawn on top.
void TopUI::RenderEnd(Renderer& renderer) {
    m_coins.Render(renderer);
    m_counters.Render(renderer);
}

// ---- paying out ----

TopUI::Currency* TopUI::StartCurrency() {
    // The old share is cleared here, as AddCoins gives a new one to just the first coin of each
    // origin.
    if (Currency* free = m_coins.GetInactive()) {
        free->carried = 0;
        free->flying = false;
        return free;
    }
    // All in use: the one furthest along lands now and flies again.
    Currency* oldest = nullptr;
    for (int i = 0; i < m_coins.GetCount(); ++i) {
        Currency& coin = m_coins.GetItem(i);
        // Coins still waiting have a time of zero or less and are passed over. If all of them are
        // waiting the result is null, and AddCoins throws no more.
        if (coin.time > 0 && (!oldest || coin.time > oldest->time))
            oldest = &coin;
    }
    // Stopping clears its share, so the coins it carried enter the count early and are not lost.
    if (oldest)
        oldest->Stop();
    return oldest;
}

TopUI::Counter* TopUI::StartCounter() {
    return m_counters.GetInactive();
}

void TopUI::LaunchCoin(Currency& coin, Vec3 const& from, int index, int order, int count, float wait, int carried,
                       float c) {
    // Runs from 0 for the first coin of a burst to 1 for the last. A single coin gets 0, which
    // avoids dividing by zero.
    const float t = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0;
    const float e = 0.65f + 0.35f * c;
    constexpr float pi = std::numbers::pi_v<float>;
    coin.carried = carried;
    coin.flying = true;
    // Negative time is the wait: Simulate counts it up to zero, and RenderPass draws nothing until
    // then.
    coin.time = -wait;
    // Later coins fly slower. With the pull starting at 0.6 s, the first lands 0.9 s after its
    // throw and the last 1.2 s after.
    coin.firstLeg = 0.5f + 0.35f * t;
    coin.secondLeg = 0.3f + 0.3f * t;
    coin.fullSize = (40 + 24 * (1 - t)) * e;
    coin.size = 0;
    const float r1 = RandomSigned();
    const float r2 = RandomSigned();
    const float r3 = RandomSigned();
    const float r4 = RandomSigned();
    coin.startAngles = {r1 * 0.35f * pi, r2 * 0.35f * pi, 0};
    // Simulate adds this in full at the throw and less and less after it, so the coin unwinds
    // toward startAngles.
    coin.spin = {2 * pi * r3, 2 * pi * r4, 0};
    coin.start = from;
    // The first coin of the whole payment goes straight up; the next ones stand 34, 40, 46 and so
    // on from the middle.
    const float radius = order == 0 ? 0 : 28 + 6 * static_cast<float>(order);
    // The extra half turn per coin scatters neighbours: with 8 coins the angles run 0, 225, 90,
    // 315 degrees.
    const float angle = static_cast<float>(index) * 2 * pi / static_cast<float>(count) + static_cast<float>(index) * pi;
    coin.burst = from + Vec3{std::cos(angle) * radius * e, (-std::sin(angle) * radius - 128) * e, 0};
    // Read once, at launch. A coin does not follow the icon if the bar moves afterwards.
    coin.end = m_icon.layout.GetTransform().GetTranslation();
    coin.glint = 0.05f + 0.25f * (1 - c);
    coin.coin.GetGlint().SetOpacity(0);
    coin.SetActive(true);
}

void TopUI::AddCoins(Vec3 const& from, int amount, int count, float delay) {
    QEL::Array<Vec3> origins;
    origins.Push(from);
    AddCoins(origins, amount, count, delay, 0);
}

void TopUI::AddCoins(QEL::Array<Vec3> const& from, int amount, int count, float delay, float stagger) {
    const int origins = from.Count();
    // With no origin or no coins nothing happens at all, not even the sound or the amount text.
    if (origins == 0 || count <= 0)
        return;
    Sound::QueueEvent(Sfx::CoinsThrown, Sound::kGlobalObject, delay);
    // Puts the bar in its resting place before the coins read the icon's position; from a hidden
    // bar they would aim above the screen.
    GetLayout().offset = {0, 0, 0};
    // How crowded the throw is, full at eight coins. Two origins with 3 coins each give 0.75, and
    // e becomes about 0.91, which widens the burst and enlarges the coins.
    const float c = Clamp01(static_cast<float>(count * origins) * 0.125f);
    const float e = 0.65f + 0.35f * c;

    // The amount is shared out between the origins, so that together they carry what the text says.
    int order = 0;
    bool free = true;
    for (int k = 0; k < origins && free; ++k) {
        // The first origin takes the remainder: 100 over three origins is 34, 33 and 33. The first
        // coin of each origin carries the whole share and the others are for show.
        const int share = amount / origins + (k == 0 ? amount % origins : 0);
        for (int j = 0; j < count; ++j) {
            Currency* coin = StartCurrency();
            if (!coin) {
                // Ends both loops. Shares that found no coin are not held back, so the count
                // includes them at once.
                free = false;
                break;
            }
            // With a delay of 0.5 and a stagger of 0.1, the fourth coin of the second origin waits
            // 0.5 + 0.1 + 0.03 = 0.63 s.
            const float wait = delay + static_cast<float>(k) * stagger + kBurstDelayStep * static_cast<float>(j);
            LaunchCoin(*coin, from[k], j, order++, count, wait, j == 0 ? share : 0, c);
        }
    }

    Counter* counter = StartCounter();
    // With no free text the coins still fly, only without the amount.
    if (!counter)
        return;
    counter->value = amount;
    counter->flying = true;
    counter->time = -kCounterDelay - delay;
    counter->start = from[0];
    counter->end = from[0] + Vec3{0, -kHeight * e, 0};
    wchar_t text[16];
    QEL::StringPrintfW(text, 16, L"+%d", amount);
    counter->text.SetText(text);
    counter->text.SetOpacity(origins == 1 ? 1.0f : 0.0f);
    counter->SetActive(true);
}

// ---- one coin, one amount ----

void TopUI::Currency::Stop() {
    // Used for a normal landing and for one forced by StartCurrency, so the icon bounces in both
    // cases. Clearing the share is what lets the count rise.
    flying = false;
    carried = 0;
    if (target)
        target->scale = {kLandingScale, kLandingScale, kLandingScale};
    SetActive(false);
}

void TopUI::Currency::Simulate(float dt) {
    if (!flying)
        return;
    time += dt;
    const float p = Clamp01(time / firstLeg);
    const float e = Curve_invPow(p, 5);
    Vec3 position = start * (1 - e) + burst * e;
    Vec3 angles = startAngles + spin * (1 - e);
    size = fullSize * e;
    constexpr float twoPi = 2 * std::numbers::pi_v<float>;
    // The glint is dark at both ends of the first leg and brightest when p * p is 0.5, about 71%
    // of the way through.
    coin.GetGlint().SetOpacity((0.5f - 0.5f * std::cos(twoPi * p * p)) * glint);
    if (time >= kSecondLegStart) {
        const float q = Clamp01((time - kSecondLegStart) / secondLeg);
        const float b = Curve_bezierX(q, {0.5f, 0}, {0.5f, 1});
        // The first leg keeps running underneath, so the pull starts from wherever the coin is and
        // the path has no jump.
        position = position * (1 - b) + end * b;
        // Fast at first, then slow: halfway through the leg k is 0.75, and a coin of 64 is down to
        // 32 * 0.75 + 64 * 0.25 = 40. The angles shrink by the same factor, so it lands unturned.
        const float k = 1 - (1 - q) * (1 - q);
        size = kLandedSize * k + fullSize * (1 - k);
        angles = angles * (1 - k);
    }
    QEL::Transform placement;
    placement.RotateX(angles.x);
    placement.RotateY(angles.y);
    placement.RotateZ(angles.z);
    placement.SetTranslation(position);
    coin.SetTransform(placement);
    coin.SetSize({size, size});
    coin.GetGlint().SetPos(position);
    coin.GetGlint().SetSize({kGlintScale * size, kGlintScale * size});
    if (time - kSecondLegStart >= secondLeg) {
        Stop();
        // Played here and not in Stop, so a coin cut short to be thrown again lands silently.
        Sound::PostEvent(Sfx::CoinLands);
    }
}

// The coin is drawn in pass 0 and its glint in the pass after it. A coin still waiting answers 1
// with nothing drawn.
int TopUI::Currency::RenderPass(int pass, Renderer& renderer) {
    if (time < 0)
        return 1; // not thrown yet
    if (pass == 0) {
        coin.Render(renderer);
        return 0;
    }
    coin.GetGlint().Render(renderer);
    return 1;
}

void TopUI::Counter::Stop() {
    flying = false;
    value = 0;
    SetActive(false);
}

void TopUI::Counter::Simulate(float dt) {
    if (!flying)
        return;
    // Starts below zero by the delay given in AddCoins; until it passes zero the clamp holds the
    // text at its starting point.
    time += dt;
    const float o = Curve_invPow(Clamp01(time / kCounterRise), 5);
    text.SetPos(start * (1 - o) + end * o);
    float opacity = o;
    if (time >= kCounterFadeStart) {
        // The fade starts gently: at 0.8 s f is 0.5 and the opacity still 0.75, and it reaches 0
        // at 0.9 s, when the text is freed for the next payment.
        const float f = Clamp01((time - kCounterFadeStart) / kCounterFade);
        opacity = 1 - f * f;
    }
    text.SetOpacity(opacity);
    if (time >= kCounterFadeStart + kCounterFade)
        Stop();
}

int TopUI::Counter::RenderPass(int pass, Renderer& renderer) {
    if (pass == 0)
        text.Render(renderer);
    return 1;
}
