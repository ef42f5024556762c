// The screen over a finished puzzle: it darkens the puzzle and plays the victory; on a chapter's first
// completion three reels show the reward, which the player collects; otherwise a tap anywhere goes on. It may
// offer to pay for a review, may show an advert, then moves the player to the next level (or, after the game's
// last level, to the level menu) and closes; the puzzle screen then starts the next puzzle.
//
//     m_levelComplete.Settle();           // as the puzzle screen counts the completion: a prize is paid
//     m_levelComplete.Open(UI::pTop);     // a moment later
//     if (!UI::pTop->HasElement(&m_levelComplete)) ...   // done: start the next level
//
// Ownership: pictures, fonts and the screens it reaches through UI:: are borrowed. Thread: main thread.
// Failure: no advert ready: one is fetched for a later level and the screen goes on.
#pragma once

#include "game/anim/AnimHelpers.h"
#include "game/puzzle/LevelOutcome.h"
#include "game/puzzle/PrizeSlots.h"
#include "game/puzzle/ShareReward.h"
#include "game/puzzle/Victory.h"
#include "render/draw/Sprite.h"
#include "render/ui/Button.h"
#include "render/ui/Popup.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "render/ui/UIText.h"
#include "render/ui/Veil.h"

class LevelComplete : public UIElement {
public:
    enum State : int {
        Closed = 0,
        FadeIn = 10,
        Reels = 11,
        Content = 12,
        AdvertWait = 13,
        ButtonsWait = 80,
        FadeOut = 90,
    };
    enum Buttons : ButtonType { Continue = 1, Collect = 2, Video = 3, Share = 4, Review = 5 };

    LevelComplete() = default;
    LevelComplete(LevelComplete const&) = delete;
    LevelComplete& operator=(LevelComplete const&) = delete;
    ~LevelComplete() override = default;

    void Initialize() {}
    /// Once the puzzle screen has counted the completion: decides what it brings and pays a chapter's prize there
    /// and then, the coin count holding it back until the player collects it. Open decides when this was not
    /// called.
    void Settle();
    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    State GetState() const { return m_state; }
    LevelOutcome const& GetOutcome() const { return m_outcome; }
    UIBit<Button>& GetButton(Buttons which);
    Victory& GetVictory() { return m_victory; }
    PrizeSlots& GetSlots() { return m_slots; }
    float GetContentOpacity() const { return m_content.opacity; }
    /// Where "Tap to continue" stands, for a test that looks for it on screen.
    Layout const& GetPromptLayout() const { return m_tapContinue.layout; }

private:
    void LogOpening();
    void ReleaseHeldCoins();
    void Build();
    void StepFadeIn();
    void StepReels();
    void StepContent();
    void StepFadeOut();
    void OnCollect();
    void OnVideo();
    void OnShare();
    void OnReview();
    void OnTap();

    Veil m_veil;
    float m_veilOpacity = 0;
    Victory m_victory;
    PrizeSlots m_slots;
    Layout m_content;
    ParamAnim m_contentAnim;
    UIText m_tapContinue;
    UIText m_rewardText;
    UIBit<Sprite> m_stack;
    UIBit<Button> m_continue, m_collect, m_video, m_share, m_review;
    ShareReward m_shareReward;
    Popup m_noVideo;
    LevelOutcome m_outcome;
    bool m_videoTapped = false;
    bool m_shareTapped = false;
    bool m_settled = false; ///< Settle decided the outcome for the next Open
    int m_held = 0;         ///< prize coins the top bar's count holds back until they are collected
    State m_state = Closed;
    float m_timer = 0;
    float m_total = 0;
};
