// The month view of the daily challenge: the month's days in a grid of six weeks with a crown on every day with
// rounds won, the month's trophy, the all-time and this-month crown counts, the progress box of the selected day,
// the time left until the next challenge, and a play button for today's challenge. Months page back to the first
// challenge and forward to the current month.
//
//     UI::pCalendar = &m_calendar;          // a member of the main game object
//     UI::OpenMenu(UI::pMainMenu, UI::pCalendar);
//
// The grid is built from CalendarMonth (CalendarMonth.h) on every open and every change of month; the selection is
// today in the current month and the last day in earlier ones. Play sets the day being played and the rounds done
// from the day's record and opens the challenge screen.
//
// States: opening -> open -> playing -> closing (0.25 s) -> closed. Ownership: a member of the main game object.
// Thread: main thread only.
#pragma once

#include "core/containers/Array.h"
#include "core/text/CString.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/Button.h"
#include "render/ui/Popup.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"
#include "shell/challenge/CalendarMonth.h"
#include "shell/challenge/ChallengeProgress.h"

/// The challenge day being played, and the selected day's "month day" text.
extern int gDayIndex;
extern CString<wchar_t> gStrCurrDate;

extern wchar_t const* const szCalMonth[12];
extern wchar_t const* const szCalWeekDay[7];

class Calendar : public UIElement {
public:
    using Day = CalendarDay;

    /// The trophy popup's explanation: the three trophies with the crowns each takes, drawn over the popup.
    class TrophyDesc : public RenderNode {
    public:
        void Initialize(Popup* popup, Vec2 const& size, int daysInMonth);
        void Render(Renderer& renderer) override;

    private:
        Popup* m_popup = nullptr;
        Layout m_panel;
        UIBit<Sprite> m_trophies[3];
        UIBit<Sprite> m_crowns[3];
        UIBit<TextBox> m_counts[3];
    };

    enum State : int { kOpening = 1, kOpen = 2, kPlaying = 3, kClosing = 10 };
    enum ButtonKind : int { kPress = 1, kNewChallengePlay = 4 };

    void Open(UIElement* parent) override;
    void Close() override;
    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override;
    void Render(Renderer& renderer) override;

    /// Fills the grid for the month `monthOffset` months from now; false (nothing changed) when it may not be shown.
    bool InitCalendar(int monthOffset);
    bool IsValidMonth(int monthOffset) const;
    /// Selects the day of a cell; days after today are ignored.
    void Select(int cell);
    /// Starts the selected day's challenge when it has one and rounds are left.
    void Play();

    int GetScreenState() const { return m_state; }
    int GetSelected() const { return m_selected; }
    int GetMonthOffset() const { return m_monthOffset; }
    CalendarMonth const& GetMonth() const { return m_month; }
    int GetTrophyFrame() const { return m_trophy.GetFrame(); }
    bool IsPlayOffered() const { return m_play.IsOpen(); }
    bool IsPreviousOffered() const { return m_previous.IsOpen(); }
    bool IsNextOffered() const { return m_next.IsOpen(); }
    CString<wchar_t> const& GetStatus() const { return m_status.GetText(); }
    bool IsStatusShown() const { return m_statusShown; }
    /// The time left until the next challenge, as last drawn.
    CString<wchar_t> const& GetCountdown() const { return m_countTime.GetText(); }
    /// The centre of a cell in the UI world, and of the buttons, for a finger.
    Vec3 CellCentre(int cell) const;
    UIBit<Button>& GetPlayButton() { return m_play; }
    UIBit<Button>& GetPreviousButton() { return m_previous; }
    UIBit<Button>& GetNextButton() { return m_next; }
    ChallengeProgress& GetProgress() { return m_progress; }
    Popup& GetNewChallenge() { return m_newChallenge; }
    Popup& GetTrophyPopup() { return m_trophyPopup; }
    Vec3 TrophyCentre() const { return CentreOf(m_trophy.GetLayout()); }

private:
    void BuildTexts();
    void BuildGrid();
    void BuildPopups();
    static Vec3 CentreOf(Layout const& layout);
    void PlaceCounts();
    void Page(int step);
    int CellAt(Vec3 const& world) const;

    UIBit<Button> m_play;
    UIBit<Button> m_previous;
    UIBit<Button> m_next;
    UIBit<TextBox> m_title;
    UIBit<TextBox> m_status;
    UIBit<TextBox> m_updates;
    UIBit<TextBox> m_countLabel;
    UIBit<TextBox> m_countTime;
    UIBit<TextBox> m_allTime;
    UIBit<TextBox> m_thisMonth;
    UIBit<TextBox> m_desc;
    UIBit<Sprite> m_header;
    UIBit<Sprite> m_trophy;
    UIBit<Sprite> m_allTimeCrown;
    UIBit<Sprite> m_monthCrown;
    UIBit<Sprite> m_marker;
    Layout m_grid;
    QEL::Array<UIBit<Sprite>> m_slots;
    QEL::Array<UIBit<Sprite>> m_crowns;
    QEL::Array<UIBit<TextBox>> m_days;
    QEL::Array<UIBit<TextBox>> m_weekdays;
    UIBit<ChallengeProgress> m_progress;
    Popup m_newChallenge;
    Popup m_trophyPopup;
    TrophyDesc m_trophyDesc;
    CalendarMonth m_month;
    int m_state = 0;
    float m_clock = 0;
    float m_pulseClock = 0;
    int m_monthOffset = 0;
    int m_selected = -1;
    int m_today = 0;
    int m_pulse = -1;
    bool m_statusShown = false;
};
