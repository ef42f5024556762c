// The two panels around a challenge round. RoundIntro introduces it over the board: "Spell words using %d to %d
// letters" over one row of cards per allowed length, each with its "x %d" points; it leaves at the round's first
// word or hint. ChallengeOver is the dialog of a won round: the day's progress box lights the new pip, a button
// pays the round's coins, an interstitial may follow after rounds 1, 3 and 5, and after the fifth round it returns
// to the calendar.
//
//     m_intro.Initialize(text, boardCentre + Vec3{0, 32, 0}, minimum, letters);
//     m_intro.Open(this);  ...  m_intro.Exit();
//     m_over.Open(this);   // once the round is recorded; it closes itself or opens the calendar
//
// RoundIntro: closed -> shown -> leaving (0.25 s) -> closed. ChallengeOver: fading in -> waiting for the button ->
// paid -> advert -> fading out (the next round starts) or the calendar. Main thread only.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Parametric.h"
#include "core/text/CString.h"
#include "game/puzzle/Cheer.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/Button.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "shell/challenge/ChallengeProgress.h"

/// The coins a won round pays; the round-over dialog pays and clears it.
extern int gRoundReward;

class RoundIntro : public UIElement {
public:
    enum State : int { kClosed = 0, kShown = 1, kLeaving = 2 };

    void Initialize(CString<wchar_t> const& title, Vec3 const& pos, int minimum, int maximum);
    void Open(UIElement* parent) override;
    void Close() override;
    void Exit();
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    int GetScreenState() const { return m_state; }
    int GetRowCount() const { return m_texts.Count(); }
    CString<wchar_t> const& GetPointsText(int row) const { return m_texts[row].GetText(); }

private:
    QEL::Array<UIBit<Sprite>> m_cards;
    QEL::Array<UIBit<TextBox>> m_texts;
    UIBit<TextBox> m_title;
    int m_state = kClosed;
    float m_clock = 0;
};

class ChallengeOver : public UIElement {
public:
    enum State : int { kFadeIn = 1, kWaiting = 2, kPaid = 3, kAdvert = 4, kFadeOut = 10, kToCalendar = 11, kDone = 12 };
    enum ButtonKind : int { kCollect = 1 };

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}
    void Render(Renderer& renderer) override;

    int GetScreenState() const { return m_state; }
    UIBit<Button>& GetButton() { return m_button; }
    ChallengeProgress& GetProgress() { return m_progress; }

private:
    void Collect();

    UIBit<Sprite> m_bg;
    UIBit<Sprite> m_coins;
    UIBit<TextBox> m_reward;
    UIBit<TextBox> m_amount;
    UIBit<Button> m_button;
    Cheer m_cheer;
    UIBit<ChallengeProgress> m_progress;
    Parametric m_rise;
    int m_state = 0;
    float m_clock = 0;
    int m_rounds = 0;
};
