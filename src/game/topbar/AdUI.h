// The invisible overlay that stands over the game while a full-screen advert plays, and settles it afterwards.
//
//     UI::pAdUI->ShowAd("hint-video", AdUI::FreeHint_MainLevel, 0, buttonPos);   // asks the phone to show it,
//     UI::pAdUI->Open(UI::pTop);                                                 // then stands over the screen
//     ...
//     if (UI::pAdUI->IsRewardComplete()) ...                                     // once it has closed
//
// While the advert shows it holds the input focus and the sound is suspended. When the advert is gone it claims
// the reward (a rewarded video waits up to 2 s for it), pays it through the top bar, counts the advert, sets the
// time before the next interstitial, logs where it was shown, fetches the placement again and closes. An advert
// that has not started within 0.25 s closes the overlay with nothing paid or counted. `ShowLoading` dims the view
// with a wait text while a screen waits for an advert.
//
// Held by the main game object as `UI::pAdUI`. Main thread only.
#pragma once

#include "core/math/Vector.h"
#include "core/text/CString.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/UIElement.h"

class AdUI : public UIElement {
public:
    /// Where in the game an advert is shown.
    enum AdLoc : int {
        BootCrossPromo = 0,
        MainLevelOver = 1,
        BonusLevelOver = 2,
        ChallengeRound = 3,
        MainLevelOverBoost = 4,
        BonusLevelOverBoost = 5,
        NewPackSkip = 6,
        PotCoinBoost = 7,
        FreeHint_MainLevel = 8,
        FreeHint_BonusLevel = 9,
        FreeHint_Challenge = 10,
        GameSuspended = 11,
    };
    enum State : int {
        Idle = 0, ///< no advert asked for yet
        Asked = 1,
        Showing = 2,
        Returned = 3,
    };

    AdUI() = default;
    ~AdUI() override = default;

    void ShowAd(char const* name, AdLoc loc, int reward, Vec3 const& from);
    void Open(UIElement* parent) override;
    void Close() override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    void ShowLoading(bool show) { m_veilShown = show; }
    bool IsRewardComplete() const { return m_rewardComplete; }
    int GetState() const { return m_state; }

    /// The analytics name of a location.
    static char const* GetLocationName(AdLoc loc);

private:
    void Settle(int coins);

    UIElement* m_renderFocus = nullptr;
    UIElement* m_savedFocus = nullptr;
    Sprite m_veil;
    TextBox m_wait;
    Vec3 m_from;
    CString<char> m_name;
    int m_state = Idle;
    float m_time = 0;
    AdLoc m_loc = BootCrossPromo;
    int m_type = 0;
    int m_reward = 0;
    bool m_rewardComplete = false;
    bool m_veilShown = false;
};

/// What a tap on an advert logs; the Java side's advert callback reaches it.
void LogAdClicked(int type);
