// The box that shows one challenge day: five pips for its rounds, three small crowns earned after rounds 1, 3 and
// 5, the day's date and "%d/%d Solved". The calendar shows it for the selected day, the round-over dialog for today,
// where the next pip lights up with a shower of sparkles and, when it earns a crown, a big crown springs up.
//
//     UIBit<ChallengeProgress> m_progress;
//     m_progress.Initialize();
//     Place(m_progress, Anchor::Top, m_grid, Anchor::Bottom, {0, 70});
//     m_progress.Open(this);
//     m_progress.SetPipCount(rounds);
//     m_progress.AddPipEffect();            // light the next pip
//
// States: idle -> pip pending (0.65 s) -> crown showing (2 s) -> idle. Ownership: the screens that show it hold it
// as a member. Thread: main thread.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Vector.h"
#include "core/text/CString.h"
#include "render/draw/Box9.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "shell/challenge/Sparkles.h"

class ChallengeProgress : public UIElement {
public:
    enum State : int { kClosed = 0, kIdle = 1, kPipPending = 2, kCrownShowing = 3 };
    static constexpr int kPips = 5;

    void Initialize();
    void Open(UIElement* parent) override;
    void Close() override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    void SetPipCount(int n);
    int GetPipCount() const;
    void SetDate(CString<wchar_t> const& date);
    /// Flashes the box and pops the date, as when a day is selected.
    void AddSelectEffect() { m_selectClock = 0; }
    /// Lights the first unlit pip after a shower of sparkles.
    void AddPipEffect();
    /// The shower of sparkles that gathers on `pos`.
    void AddPipBurst(Vec3 const& pos, float delay) { m_sparkles.Gather(pos, delay); }
    int GetState() const { return m_state; }
    int GetCrownFrame() const { return m_crown.GetFrame(); }
    float GetCrownOpacity() const { return m_crown.GetLayout().opacity; }

private:
    int FirstUnlit() const;

    UIBit<Box9> m_box;
    UIBit<Sprite> m_crown;
    UIBit<TextBox> m_date;
    UIBit<TextBox> m_solved;
    QEL::Array<UIBit<Sprite>> m_pips;
    QEL::Array<UIBit<Sprite>> m_crowns;
    Sparkles m_sparkles;
    int m_state = kClosed;
    int m_shownSolved = -1;
    float m_clock = 0;
    float m_selectClock = 10;
};
