// The strip across the top of every screen: the coin box with the balance, the menu button and, on the play
// screens, the help button. It also owns the game's one coin animation.
//
//     user.coins += 25; GetState().SetUserData(user); SaveGameData();   // the caller pays first,
//     UI::pTop->AddCoins(from, 25, 5, 0.2f);                              // then shows the coins flying in
//     if (UI::pTop->MenuButton().GetButtonReleased()) ...                 // the play screens poll the buttons
//
// `AddCoins` throws up to 16 coins from a point to the coin icon and floats "+25" above the point. The count in
// the box leaves out what is still in flight and rolls toward the rest: up in gold, down in purple, settling in
// black. With more coins asked for than are free, the oldest flying coin lands at once; the balance is right
// whatever is dropped, since the count always converges on the record.
//
// Every step it also keeps the banner advert shown or hidden as allowed (checked once a second) and, when a
// local midnight has passed, marks the daily prize due and counts the days of play in a row. A press on the coin
// box, a little larger than it looks, opens the coin shop.
//
// Held by the main game object as `UI::pTop` (and, for switching screens, `UI::pScreenBar`); opened once and kept on
// top of every screen. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "game/theme/Screens.h"
#include "game/topbar/Coin3D.h"
#include "render/draw/Sprite.h"
#include "render/effects/Effect.h"
#include "render/text/TextBox.h"
#include "render/ui/Button.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

class TopUI : public UIElement, public IScreenBar {
public:
    static constexpr float kHeight = 64;
    static constexpr int kCoins = 16;
    static constexpr int kMenuButton = 3;
    static constexpr int kHelpButton = 4;

    /// One coin in flight: it bursts out of its origin, then flies to the coin icon and lands.
    class Currency : public Effect {
    public:
        void Simulate(float dt) override;
        void Frame() override {}
        int RenderPass(int pass, Renderer& renderer) override;
        void ActiveStateChange(bool /*active*/) override {}
        /// Lands at once: what it carries counts at once.
        void Stop();

        CoinMesh coin;
        Vec3 start, burst, end;
        Vec3 startAngles, spin;
        float fullSize = 0;
        float size = 0;
        bool flying = false;
        float time = 0; ///< negative while waiting
        float firstLeg = 0;
        float secondLeg = 0;
        float glint = 0;
        int carried = 0;
        Layout* target = nullptr; ///< the coin icon, which bounces as a coin lands
    };

    /// The amount rising over where coins were won.
    class Counter : public Effect {
    public:
        void Simulate(float dt) override;
        void Frame() override {}
        int RenderPass(int pass, Renderer& renderer) override;
        void Stop();

        TextBox text;
        Vec3 start, end;
        bool flying = false;
        float time = 0;
        int value = 0;
    };

    TopUI();
    ~TopUI() override = default;

    void Open(UIElement* parent) override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;
    void RenderEnd(Renderer& renderer) override;

    UIElement* BarElement() override { return this; }
    void ShowUI(bool show, bool instant) override;
    void ShowBanner(bool allowed) override;
    void AddCoins(Vec3 const& from, int amount, int count, float delay);
    void AddCoins(QEL::Array<Vec3> const& from, int amount, int count, float delay, float stagger);
    void OpenCoinShop(bool forced);
    /// Coins already paid into the record that the count leaves out until they are thrown in with `AddCoins`:
    /// a prize paid the moment it is won, before the player collects it on screen. Release the same amount once
    /// they are thrown, or when they never will be.
    void HoldCoins(int amount) { m_held += amount; }
    void ReleaseCoins(int amount) { m_held -= amount; }

    UIBit<Button>& MenuButton() { return m_menu; }
    UIBit<Button>& HelpButton() { return m_help; }
    bool IsShown() const { return m_shown; }
    float GetShownValue() const { return m_shownValue; }
    float GetSlide() const { return GetLayout().offset.y; }
    unsigned GetBoxColor() const { return m_box.GetColor(); }
    Layout& CoinIcon() { return m_icon.layout; }
    Layout& CoinBox() { return m_box.layout; }
    /// Coins still flying and what they carry, for tests.
    int CoinsInFlight() const;

private:
    void Build();
    void PlaceBar();
    void RollCount(float dt);
    void KeepBanner(float dt);
    void CrossMidnight();
    Currency* StartCurrency();
    Counter* StartCounter();
    void LaunchCoin(Currency& coin, Vec3 const& from, int index, int order, int count, float wait, int carried,
                    float e);

    UIBit<Sprite> m_box;
    UIBit<TextBox> m_count;
    UIBit<Sprite> m_icon;
    UIBit<Button> m_menu;
    UIBit<Button> m_help;
    EffectList<Currency> m_coins;
    EffectList<Counter> m_counters;
    float m_timeOpen = 0;
    float m_bannerTimer = 0;
    float m_shownValue = 0;
    int m_countShown = -1; ///< the number the count's text holds; -1: none yet
    bool m_shown = false;
    bool m_bannerAllowed = true;
    int m_held = 0; ///< paid but not shown yet
};
