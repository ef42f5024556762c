/*
 * Draws one month of daily challenges as a grid and lets the player pick a day, page between
 * months and start a round. Open lays out the pieces, then InitCalendar fills them from m_month,
 * which CellAt, Select, Play and Render read by cell number. ProcessMessage polls the screen's own
 * buttons and the menu button, Frame the button of the new-challenge popup. Play records the
 * chosen day, opens the challenge screen and leaves Simulate to fade this one out and close it.
 * Layouts hang on one another by pointer, so a parent is set up before its children and must not
 * move in memory.
 */
#include "shell/challenge/Calendar.h"

#include "core/math/Camera.h"
#include "core/math/Scalar.h"
#include "core/system/QELPlatform.h"
#include "core/text/Format.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/Renderer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"
#include "shell/kit/ScreenParts.h"

#include <cmath>
#include <utility>

// Written by Play just before the challenge screen opens, so it names the day being played, not
// the day merely selected.
int gDayIndex = 0;
CString<wchar_t> gStrCurrDate;

wchar_t const* const szCalMonth[12] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                       L"July",    L"August",   L"September", L"October", L"November", L"December"};
wchar_t const* const szCalWeekDay[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};

namespace {

constexpr float kCell = 70;
// The header's picture is a soft band, kept small in the texture and drawn twice as large.
constexpr float kHeaderScale = 2;
// The height of 420 is six rows of kCell.
const Vec2 kGridSize{kCell * kCalendarColumns, 420};
constexpr float kGridTop = 180;
constexpr float kDescTop = 54;
// The month title stands this far above the grid, clear of the line of description over it.
constexpr float kTitleAboveGrid = 54;
// Sizes of texts drawn at this scale are divided by it first, so that they come out right on
// screen: a view 640 wide gives the description (640 - 12) / 0.75 = 837 units, which scale back to
// 628.
constexpr float kSmallScale = 0.75f;
constexpr float kCountScale = 0.5f;
constexpr float kOutsideSlot = 0.5f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kPulseSeconds = 1.5f;
constexpr int kRoundsInDay = 5;

constexpr unsigned kStatusColour = 0xffceb0ff;
constexpr unsigned kCountdownColour = 0xff4ebaff;
constexpr unsigned kFutureDay = 0xffa7b1c4;
constexpr unsigned kToday = 0xffa7ffb1;
constexpr unsigned kCrownTint = 0xff000000;
constexpr unsigned kPopupTitle = 0xff663727;
const Vec2 kNewChallengeSize{480, 400};
const Vec2 kTrophySize{480, 280};

// Blends from opaque black at h = 0 to 0xfffff1c2 at h = 1; half way it gives 0xff7f7861. h must
// stay within 0 to 1, or a channel would spill into its neighbour's bits.
unsigned PulseColour(float h) {
    return 0xff000000u | static_cast<unsigned>(255 * h) << 16 | static_cast<unsigned>(241 * h) << 8 |
           static_cast<unsigned>(194 * h);
}

// Days are counted from 0 in the cells, so day 0 reads "1".
CString<wchar_t> DayNumber(int day) {
    CString<wchar_t> text;
    text.Format(L"%d", day + 1);
    return text;
}

} // namespace

void Calendar::Open(UIElement* parent) {
    UIElement::Open(parent);
    RemoveChildren();
    Layout& screen = GetLayout();
    // The screen's origin is the middle of the view's top edge, and the pieces below hang on it.
    // It stays at zero opacity until the first step of Simulate, so nothing shows half built.
    screen = Layout(QEL::Transform(), Anchor::Top, ViewSize());
    screen.transform.SetTranslation({(gMinPos.x + gMaxPos.x) / 2, gMinPos.y, 0});
    screen.opacity = 0;
    const float width = ViewSize().x;

    InitSprite(m_header, "ui_dailyheaderblank", Shader::Texture, Anchor::Top);
    m_header.GetLayout().scale = BandScale("ui_dailyheaderblank", kHeaderScale);
    Place(m_header, Anchor::Top, screen, Anchor::Top);
    InitText(m_desc, Fonts::Small, TextFormat::MultiLine | TextFormat::Centre | TextFormat::Top,
             Strings("DailyRewardDesc"), Palette::White, {(width - 12) / kSmallScale, 80 / kSmallScale}, Anchor::Top);
    m_desc.GetLayout().scale = {kSmallScale, kSmallScale, 1};
    Place(m_desc, Anchor::Top, screen, Anchor::Top, {0, kDescTop});

    m_grid = Layout(QEL::Transform(), Anchor::Top, kGridSize);
    Place(m_grid, Anchor::Top, screen, Anchor::Top, {0, kGridTop});

    InitText(m_title, Fonts::Medium, TextFormat::Paragraph, szCalMonth[0], Palette::White, {width, 80});
    // The title is placed by its centre, so half its height is added to the gap to keep its lower
    // edge 54 above the grid: a text 40 high gets -(54 + 20) = -74. January stands in for the
    // height of each month's name.
    const float titleY = -(kTitleAboveGrid + TextExtent(m_title).y / 2);
    Place(m_title, Anchor::Centre, m_grid, Anchor::Top, {0, titleY});

    const AnimationData arrows = GetAnimResource("ui_dailyarrows");
    m_previous.Initialize(VB::pGameVB, arrows.GetFrameAnim(0), {}, kPress);
    m_next.Initialize(VB::pGameVB, arrows.GetFrameAnim(1), {}, kPress);
    for (UIBit<Button>* arrow : {&m_previous, &m_next})
        Shape(*arrow, Anchor::Centre, FrameSize("ui_dailyarrows"));
    Place(m_previous, Anchor::Centre, m_title, Anchor::Centre, {-128, 0});
    Place(m_next, Anchor::Centre, m_title, Anchor::Centre, {128, 0});

    InitSprite(m_trophy, "ui_trophies", Shader::Texture, Anchor::Right);
    Place(m_trophy, Anchor::Right, m_grid, Anchor::TopRight, {-8, titleY});

    m_progress.Initialize();
    // The outer layout takes the size of the box inside it before anything is placed, because the
    // countdown and the crown counts hang on its edges.
    m_progress.GetLayout().size = m_progress.Bit().GetLayout().size;
    m_progress.GetLayout().origin = Anchor::Centre; // as the box lays out its own pieces
    Place(m_progress, Anchor::Top, m_grid, Anchor::Bottom, {0, 70});
    m_progress.Open(this);
    m_progress.SetDate(L"");

    // InitCalendar writes into the slots, crowns, day texts and status, so all of them must exist
    // before it is called below. BuildTexts in turn needs m_progress and m_grid already placed.
    BuildTexts();
    BuildGrid();
    BuildPopups();
    if (UI::pTop && !UI::pTop->HasElement(&UI::pTop->MenuButton())) {
        UI::pTop->MenuButton().ResetInput();
        UI::pTop->MenuButton().Open(UI::pTop);
    }

    m_state = kOpening;
    m_clock = m_pulseClock = 0;
    m_monthOffset = 0;
    // This also selects a day, which may open the play button; it sets m_today too, which the
    // check for a fresh challenge below relies on.
    InitCalendar(0);
    m_previous.ResetInput();
    m_next.ResetInput();
    m_play.ResetInput();
    if (IsValidMonth(-1))
        m_previous.Open(this);
    if (IsValidMonth(1))
        m_next.Open(this);
    // Coming from the main menu, a challenge of today's not begun yet is announced; none is when there is none.
    const bool fresh = GetState().GetDay(m_today).rounds == 0 && HasChallengeDay(*GameData::GetInstance(), m_today);
    // The popup opens under the top bar, not under this screen, and so needs UI::pTop to exist.
    if (UI::GetPrevMenu() == UI::pMainMenu && UI::pMainMenu && fresh && UI::pTop) {
        m_newChallenge.ResetInput();
        m_newChallenge.Open(UI::pTop);
    }
}

// Builds only the popup that does not depend on the month. The trophy popup is built by
// InitCalendar, since its last threshold is the length of the month shown.
void Calendar::BuildPopups() {
    PopupBox box;
    box.InitBox(kNewChallengeSize);
    box.SetText(Strings("NewChallenge"), L"", kPopupTitle, Strings("NewChallenge2"), L"", Palette::DialogText);
    box.SetOffsetA({0, -112, 0});
    box.SetOffsetB({0, -100, 0});
    box.AddImage(GetAnimResource("coin_stacks").GetFrameAnim(4), {0, 8, 0}, Anchor::Centre, Anchor::Centre);
    m_newChallenge.Initialize(box, true, true);
    const Vec2 playSize = FrameSize("btn_play");
    Layout& play = m_newChallenge.AddButton(Anchor::Bottom, playSize);
    // The button's lower edge sits 24 above the lower edge of the box, whatever the button's
    // height.
    play.SetPos(m_newChallenge.GetBox().GetLayout().GetLocal(Anchor::Bottom) - Vec3{0, 24, 0}, Anchor::Bottom);
    UIBit<Button>& button = m_newChallenge.GetButton(0);
    button.Initialize(VB::pGameVB, GetAnimResource("btn_play").GetFrameAnim(0), {}, kNewChallengePlay);
    button.AddText(GetFontResource(Fonts::Large), Strings("Play").Str(), Palette::White);
}

void Calendar::BuildTexts() {
    Layout& screen = GetLayout();
    const float width = ViewSize().x;
    m_play.Initialize(VB::pGameVB, GetAnimResource("btn_play").GetFrameAnim(0), {}, kPress);
    Shape(m_play, Anchor::Bottom, FrameSize("btn_play"));
    m_play.AddText(GetFontResource(Fonts::Large), Strings("Play").Str(), Palette::White);
    Place(m_play, Anchor::Bottom, screen, Anchor::Bottom, {0, -56});
    InitText(m_status, Fonts::Large, TextFormat::Label, L"", kStatusColour, {width, 80});
    // The status text and the play button share one place; Select shows one or the other.
    Place(m_status, Anchor::Centre, m_play, Anchor::Centre);
    InitText(m_updates, Fonts::Small, TextFormat::Centre | TextFormat::Top, Strings("CheckForUpdates"), Palette::White,
             {width / kSmallScale, 40}, Anchor::Top);
    m_updates.GetLayout().scale = {kSmallScale, kSmallScale, 1};
    Place(m_updates, Anchor::Top, m_play, Anchor::Centre, {0, 40});
    InitText(m_countLabel, Fonts::Small, TextFormat::Centre | TextFormat::Top, L"", kCountdownColour, {}, Anchor::Top);
    Place(m_countLabel, Anchor::Top, m_progress, Anchor::Bottom, {0, 16});
    InitText(m_countTime, Fonts::Small, TextFormat::Left | TextFormat::Top, L"", Palette::White, {}, Anchor::TopLeft);
    // Only the parent is set here. The position follows the label's width, which changes with its
    // text, so Render sets it at each draw.
    m_countTime.GetLayout().parent = &m_countLabel.GetLayout();

    InitText(m_allTime, Fonts::Medium, TextFormat::Left | TextFormat::Middle, L"", Palette::White, {}, Anchor::Left);
    InitText(m_thisMonth, Fonts::Medium, TextFormat::Left | TextFormat::Middle, L"", Palette::White, {}, Anchor::Left);
    InitSprite(m_allTimeCrown, "ui_crowncount", Shader::Texture, Anchor::BottomLeft);
    InitSprite(m_monthCrown, "ui_crowncount", Shader::Texture, Anchor::Right);
    InitSprite(m_marker, "btn_dailydayselect", Shader::Texture, Anchor::Centre);
    // Sharing the grid as parent with the slots lets Select copy a slot's position to the marker
    // without converting it.
    m_marker.GetLayout().parent = &m_grid;
}

// Empties the arrays before filling them, so the grid can be rebuilt each time the screen opens.
// Slots come first within each turn because the crown and the number are placed on them.
void Calendar::BuildGrid() {
    m_slots.RemoveAll();
    m_crowns.RemoveAll();
    m_days.RemoveAll();
    m_weekdays.RemoveAll();
    // Crowns and texts hang on the slots, which must not move.
    m_slots.EnsureCapacity(kCalendarCells);
    for (int k = 0; k < kCalendarCells; ++k) {
        UIBit<Sprite>& slot = m_slots.Push();
        InitSprite(slot, "calendar_slots", Shader::Texture, Anchor::Centre);
        // x is measured from the grid's middle and y from its top, both to the centre of the cell.
        // With seven columns, cell 9 is in column 2 and row 1: x = 2.5 * 70 - 245 = -70 and y =
        // 1.5 * 70 = 105.
        const float x = (static_cast<float>(k % kCalendarColumns) + 0.5f) * kCell - kGridSize.x / 2;
        const int row = k / kCalendarColumns;
        const float y = (static_cast<float>(row) + 0.5f) * kCell;
        Place(slot, Anchor::Centre, m_grid, Anchor::Top, {x, y});
        UIBit<Sprite>& crown = m_crowns.Push();
        // Shader::None marks a crown as hidden: Render skips it until InitCalendar gives it a real
        // shader for a day with rounds.
        InitSprite(crown, "ui_bigcrowns", Shader::None, Anchor::Centre);
        Place(crown, Anchor::Centre, slot, Anchor::Centre);
        UIBit<TextBox>& day = m_days.Push();
        InitText(day, Fonts::Medium, TextFormat::Label, L"", Palette::White, {kCell, kCell});
        Place(day, Anchor::Centre, slot, Anchor::Centre, {0, 2});
    }
    for (int i = 0; i < kCalendarColumns; ++i) {
        UIBit<TextBox>& weekday = m_weekdays.Push();
        InitText(weekday, Fonts::Small, TextFormat::Centre | TextFormat::Bottom, szCalWeekDay[i], Palette::White,
                 {kCell, 40}, Anchor::Bottom);
        // The first kCalendarColumns slots are the top row, so each weekday name stands over its
        // own column.
        Place(weekday, Anchor::Bottom, m_slots[i], Anchor::Top, {0, -2});
    }
}

// The offset counts from the current month, not from the one on screen: -1 is last month even
// while an older one is shown.
bool Calendar::IsValidMonth(int monthOffset) const {
    return IsValidCalendarMonth(static_cast<std::time_t>(QELPlatform::GetEpochTime()), monthOffset);
}

// Fills the whole screen for one month, counted from the current one. When the month cannot be
// built it returns false before m_monthOffset or any piece on screen changes, and Page relies on
// this to stay where it is.
bool Calendar::InitCalendar(int monthOffset) {
    const auto now = static_cast<std::time_t>(QELPlatform::GetEpochTime());
    if (!BuildCalendarMonth(now, monthOffset, GetState(), m_month))
        return false;
    m_monthOffset = monthOffset;
    m_today = m_month.todayIndex;
    // Render compares each cell number with this, so a negative todayCell, which the selection
    // below allows for too, makes no crown pulse.
    m_pulse = m_month.todayCell;
    m_title.SetText(szCalMonth[m_month.month]);

    for (int k = 0; k < kCalendarCells; ++k) {
        Day const& d = m_month.cells[k];
        UIBit<Sprite>& slot = m_slots[k];
        UIBit<Sprite>& crown = m_crowns[k];
        UIBit<TextBox>& text = m_days[k];
        // The same pieces serve each month, so their look is put back to that of a plain day
        // first. Without this, a day without rounds would keep the small, raised number of a
        // crowned day that had the cell before.
        slot.Bit().SetFrame(0);
        slot.GetLayout().opacity = d.year ? 1 : kOutsideSlot;
        crown.Bit().SetShader(Shader::None);
        text.SetText(L"");
        text.SetColor(Palette::White);
        text.GetLayout().scale = {1, 1, 1};
        text.GetLayout().offset = {};
        // A year of 0 marks a cell with no day in it: it stays a faint, empty slot, and CellAt and
        // Select pass it over too.
        if (!d.year)
            continue;
        text.SetText(DayNumber(d.day));
        // The crown takes the middle of the slot, so the number shrinks to half and moves up by 70
        // / 2 - 12 = 23.
        if (d.rounds > 0) {
            crown.Bit().SetFrame(CalendarCrownFrame(d.rounds));
            crown.Bit().SetShader(Shader::TextureAddColour);
            crown.Bit().SetColor(kCrownTint);
            text.GetLayout().scale = {0.5f, 0.5f, 1};
            text.GetLayout().offset = {0, -kCell / 2 + 12, 0};
        }
        text.SetColor(d.dayIndex > m_today ? kFutureDay : (d.dayIndex == m_today ? kToday : Palette::White));
    }
    m_trophy.Bit().SetFrame(CalendarTrophyFrame(m_month.crowns, m_month.days));

    CString<wchar_t> count;
    count.Format(L"All Time: %d", GetState().CalcCrownCount());
    m_allTime.SetText(count);
    count.Format(L"This Month: %d", m_month.crowns);
    m_thisMonth.SetText(count);
    // Must follow both SetText calls, as the layout is worked out from the extents of the new
    // texts.
    PlaceCounts();

    PopupBox trophy;
    trophy.InitBox(kTrophySize);
    trophy.SetText(Strings("TrophyDesc"), L"", kPopupTitle, Strings("TrophyDesc2"), L"", Palette::DialogText);
    trophy.SetOffsetA({0, -80, 0});
    trophy.SetOffsetB({0, -74, 0});
    m_trophyPopup.Initialize(trophy, true, true);
    m_trophyDesc.Initialize(&m_trophyPopup, kTrophySize, m_month.days);
    m_trophyPopup.AddRenderFront(&m_trophyDesc);

    // Today is chosen when the month holds it, otherwise the month's last day. The member is set
    // here as well because Select returns early for a day it refuses, and the old number would
    // then point into the new month's cells.
    m_selected = m_month.todayCell >= 0 ? m_month.todayCell : m_month.LastCell();
    Select(m_selected);
    return true;
}

// Sets the two crown counts along the top edge of the progress box, one from its left end and one
// up to its right end. The sizes are taken at full scale, while the texts are drawn at half.
void Calendar::PlaceCounts() {
    Layout& box = m_progress.GetLayout();
    for (UIBit<TextBox>* text : {&m_allTime, &m_thisMonth}) {
        text->GetLayout().size = TextExtent(*text);
        text->SetSize(TextExtent(*text));
        text->GetLayout().scale = {kCountScale, kCountScale, 1};
    }
    Place(m_allTimeCrown, Anchor::BottomLeft, box, Anchor::TopLeft, {12, -6});
    Place(m_allTime, Anchor::Left, m_allTimeCrown, Anchor::Right, {4, 0});
    m_allTime.GetLayout().offset = {};
    // This gives the crown its parent; its position is replaced below, once the width of the text
    // is known.
    Place(m_monthCrown, Anchor::BottomLeft, box, Anchor::TopRight, {-12, -6});
    // The month's group ends at the box's right edge, its crown left of the text.
    const float textWidth = TextExtent(m_thisMonth).x * kCountScale;
    const float crownWidth = m_monthCrown.GetLayout().size.x;
    // Works back from the box's right edge. With a text 200 wide, drawn as 100, and a crown 30
    // wide, the crown starts at -12 - 100 - 4 - 30 = -146 and ends at -116; the text then runs
    // from -112 to -12.
    m_monthCrown.GetLayout().SetPos(box.GetLocal(Anchor::TopRight) + Vec3{-12 - textWidth - 4 - crownWidth, -6, 0},
                                    Anchor::BottomLeft);
    Place(m_thisMonth, Anchor::Left, m_monthCrown, Anchor::Right, {4, 0});
}

// Makes a cell the chosen day and refreshes all that depends on it: slot frames, marker, date,
// pips and the status or play button. Numbers off the grid, empty cells and days after today are
// ignored, and the earlier choice stands.
void Calendar::Select(int cell) {
    if (cell < 0 || cell >= kCalendarCells)
        return;
    Day const& d = m_month.cells[cell];
    if (!d.year || d.dayIndex > m_today)
        return;
    m_selected = cell;
    for (int k = 0; k < kCalendarCells; ++k)
        m_slots[k].Bit().SetFrame(k == cell ? 1 : 0);
    m_marker.GetLayout().SetPos(m_slots[cell].GetLayout().GetPos(Anchor::Centre), Anchor::Centre);
    gStrCurrDate.Format(L"%ls %ls", szCalMonth[d.month], DayNumber(d.day).Str());
    m_progress.SetDate(gStrCurrDate);
    m_progress.SetPipCount(d.rounds);
    m_progress.AddSelectEffect();

    const bool challenge = HasChallengeDay(*GameData::GetInstance(), d.dayIndex);
    m_statusShown = true;
    // The order of the tests matters. A finished day reads as solved even when it is past, and any
    // other past day as expired. Later days were refused above, so only today reaches the last two
    // branches: playable if it has a challenge, not ready otherwise.
    if (d.rounds >= kRoundsInDay) {
        m_status.SetText(Strings("DailySolved"));
    } else if (d.dayIndex < m_today) {
        m_status.SetText(Strings("DailyExpired"));
    } else if (challenge) {
        m_statusShown = false;
        if (!m_play.IsOpen()) {
            m_play.ResetInput();
            m_play.Open(this);
        }
    } else {
        m_status.SetText(Strings("DailyNotReady"));
    }
    if (m_statusShown)
        m_play.Close();
}

// Starts the selected day. It is reached from the play button and from the popup, and the popup
// does not go through the choice made in Select, so the conditions are checked again here.
void Calendar::Play() {
    if (m_selected < 0)
        return;
    Day const& d = m_month.cells[m_selected];
    DailyData record = GetState().GetDay(d.dayIndex);
    if (!d.year || !HasChallengeDay(*GameData::GetInstance(), d.dayIndex) || record.rounds >= kRoundsInDay)
        return;
    gDayIndex = d.dayIndex;
    // Only the time and the puzzle are renewed. The rounds keep their stored value, so a day
    // already begun goes on from where it was.
    record.time = static_cast<uint32_t>(QELPlatform::GetEpochTime());
    record.puzzle = static_cast<int16_t>(GameData::GetDailyPuzzleIndex(d.dayIndex));
    GetState().SetDay(d.dayIndex, record);
    ChangeUser([&record](UserData& user) { user.challengeRounds = record.rounds; });
    // Leaving kOpen stops this screen from acting on further input, and the clock starts again for
    // the fade in Simulate.
    m_state = kPlaying;
    m_clock = 0;
    UI::OpenMenu(this, UI::pChallenge);
}

void Calendar::Close() {
    // The focus lives in the root, which is reached through the parents, so it is given up while
    // this screen still hangs in the tree.
    if (GetInputFocus() == this)
        SetInputFocus(nullptr);
    UIElement::Close();
}

// Returns the cell under a point in the UI world, or -1. The selected cell is passed over, so
// pressing it again does not repeat the selection effect.
int Calendar::CellAt(Vec3 const& world) const {
    for (int k = 0; k < kCalendarCells; ++k) {
        if (!m_month.cells[k].year || k == m_selected)
            continue;
        const QEL::TRect<float> r = WorldRect(m_slots[k].GetLayout());
        // The right and lower edges are left out, so a point on the border between two touching
        // slots belongs to just one of them.
        if (world.x >= r.x && world.x < r.x + r.width && world.y >= r.y && world.y < r.y + r.height)
            return k;
    }
    return -1;
}

// Moves a month back or on, offering the arrows toward the months that may be shown.
void Calendar::Page(int step) {
    if (!InitCalendar(m_monthOffset + step))
        return;
    UIBit<Button>& toward = step < 0 ? m_previous : m_next;
    UIBit<Button>& back = step < 0 ? m_next : m_previous;
    // InitCalendar has already moved m_monthOffset, so this looks one month further. Going back
    // from 0 makes it -1 and tests -2; if that may not be shown, the arrow goes.
    if (!IsValidMonth(m_monthOffset + step))
        toward.Close();
    // The other arrow needs no test of its month, since that is the one just left.
    if (!back.IsOpen()) {
        back.ResetInput();
        back.Open(this);
    }
}

// The buttons act on the message that lets them go; a press picks a day or opens the trophy's explanation.
int Calendar::ProcessMessage(InputMessage const& msg) {
    if (m_state > kOpen)
        return 0;
    // Releases are polled on any message, before its type is looked at. Each button is reset
    // before its action, so that the same release is not read again on a later message.
    if (UI::pTop && UI::pTop->MenuButton().GetButtonReleased()) {
        UI::pTop->MenuButton().ResetInput();
        UI::OpenMenu(this, UI::pMainMenu);
        return 1;
    }
    if (m_play.IsOpen() && m_play.GetButtonReleased()) {
        m_play.ResetInput();
        Play();
        return 1;
    }
    for (auto [arrow, step] : {std::pair{&m_previous, -1}, std::pair{&m_next, 1}}) {
        if (arrow->IsOpen() && arrow->GetButtonReleased()) {
            arrow->ResetInput();
            Page(step);
            return 1;
        }
    }
    if (msg.type != InputMessage::TouchPressed)
        return 0;
    // The touch is in screen pixels, while WorldRect answers in the UI world, so the point is
    // converted once for the cells and the trophy.
    const Vec3 world = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
    const int cell = CellAt(world);
    if (cell >= 0) {
        Select(cell);
        return 1;
    }
    const QEL::TRect<float> trophy = WorldRect(m_trophy.GetLayout());
    if (UI::pTop && world.x >= trophy.x && world.x < trophy.x + trophy.width && world.y >= trophy.y &&
        world.y < trophy.y + trophy.height) {
        m_trophyPopup.ResetInput();
        m_trophyPopup.Open(UI::pTop);
        return 1;
    }
    return 0;
}

Vec3 Calendar::CentreOf(Layout const& layout) {
    return WorldPoint(layout, Anchor::Centre);
}

// Lays out three trophies side by side with the crowns each one takes: 10, 20 and every day of the
// month. Called again for each month, as the last number changes with it.
void Calendar::TrophyDesc::Initialize(Popup* popup, Vec2 const& size, int daysInMonth) {
    m_popup = popup;
    m_panel = Layout(QEL::Transform(), Anchor::Centre, size);
    const int thresholds[3] = {10, 20, daysInMonth};
    const float width = FrameSize("ui_trophies").x;
    for (int i = 0; i < 3; ++i) {
        InitSprite(m_trophies[i], "ui_trophies", Shader::Texture, Anchor::Centre);
        m_trophies[i].Bit().SetFrame(i + 1);
        // i - 1 spreads them evenly about the middle: with pictures 100 wide they stand at -148, 0
        // and 148.
        Place(m_trophies[i], Anchor::Centre, m_panel, Anchor::Centre, {(static_cast<float>(i) - 1) * (width + 48), 20});
        CString<wchar_t> count;
        count.Format(L"%d", thresholds[i]);
        InitText(m_counts[i], Fonts::Small, TextFormat::Label, count, Palette::DialogText);
        Place(m_counts[i], Anchor::Top, m_trophies[i], Anchor::Bottom, {0, 12});
        InitSprite(m_crowns[i], "ui_crowncount", Shader::Texture, Anchor::Right);
        Place(m_crowns[i], Anchor::Right, m_counts[i], Anchor::Left, {-4, 0});
    }
}

void Calendar::TrophyDesc::Render(Renderer& renderer) {
    if (!m_popup)
        return;
    // Follow the popup's own spring.
    m_panel.parent = &m_popup->GetBox().GetLayout();
    for (int i = 0; i < 3; ++i) {
        m_trophies[i].Render(renderer);
        m_crowns[i].Render(renderer);
        m_counts[i].Render(renderer);
    }
}

// The popup hangs under the top bar and reports its button by number, so this screen asks for it
// each frame. It is reset and closed before Play, so one press starts one round.
void Calendar::Frame() {
    if (m_state > kOpen)
        return;
    if (m_newChallenge.GetButtonPressed() == kNewChallengePlay) {
        m_newChallenge.ResetInput();
        m_newChallenge.Close();
        Play();
    }
}

void Calendar::Simulate(float dt) {
    m_clock += dt;
    m_pulseClock += dt;
    // The screen appears on the first step that advances the clock, at full opacity at once; only
    // leaving is faded.
    if (m_state == kOpening && m_clock > 0) {
        m_state = kOpen;
        GetLayout().opacity = 1;
    } else if (m_state == kPlaying && m_clock > 0) {
        m_state = kClosing;
        m_clock = 0;
    }
    // The clock was set back to 0 on entering this state, so the fade starts from full opacity:
    // after 0.125 s it is at half, and at 0.25 s the screen closes.
    if (m_state == kClosing) {
        GetLayout().opacity = 1 - Clamp01(m_clock / kFadeSeconds);
        if (m_clock >= kFadeSeconds)
            Close();
    }
}

Vec3 Calendar::CellCentre(int cell) const {
    return WorldPoint(m_slots[cell].GetLayout(), Anchor::Centre);
}

void Calendar::Render(Renderer& renderer) {
    m_header.Render(renderer);
    m_trophy.Render(renderer);
    m_allTimeCrown.Render(renderer);
    m_monthCrown.Render(renderer);
    m_title.Render(renderer);
    m_allTime.Render(renderer);
    m_thisMonth.Render(renderer);
    m_desc.Render(renderer);

    const auto now = static_cast<uint32_t>(QELPlatform::GetEpochTime());
    const uint32_t midnight = GetState().GetUserData().nextMidnight;
    // Both times are unsigned, so this test also keeps the subtraction below from wrapping round;
    // once midnight has passed no countdown is drawn.
    if (now < midnight) {
        // This asks about today, not the selected day, so the countdown stays the same whichever
        // day is picked.
        const bool solved = GetState().GetDay(m_today).rounds >= kRoundsInDay;
        m_countLabel.SetText(Strings(solved ? "NextChallenge" : "ChallengeEnds"));
        const auto left = static_cast<float>(midnight - now);
        CString<wchar_t> time;
        // The first flag turns on from one hour and the second from one minute: 125 seconds left
        // gives false and true.
        FormatTime(left > 3599, left > 59, true, false, left, time);
        m_countTime.SetText(time);
        // The texts change as time runs, so both boxes are fitted again before the time is set
        // beside the label's right edge.
        for (UIBit<TextBox>* text : {&m_countLabel, &m_countTime}) {
            text->GetLayout().size = TextExtent(*text);
            text->SetSize(TextExtent(*text));
        }
        m_countLabel.GetLayout().offset = {-50 * m_countTime.GetLayout().scale.x, 0, 0};
        m_countTime.GetLayout().SetPos(m_countLabel.GetLayout().GetLocal(Anchor::TopRight) + Vec3{8, 0, 0},
                                       Anchor::TopLeft);
        m_countLabel.Render(renderer);
        m_countTime.Render(renderer);
    }

    if (m_statusShown)
        m_status.Render(renderer);
    if (m_selected >= 0 && !HasChallengeDay(*GameData::GetInstance(), m_month.cells[m_selected].dayIndex))
        m_updates.Render(renderer);

    // Slots, marker, crowns and numbers are drawn in this order, so the numbers end up on top.
    for (UIBit<Sprite>& slot : m_slots)
        slot.Render(renderer);
    m_marker.Render(renderer);
    for (int k = 0; k < kCalendarCells; ++k) {
        UIBit<Sprite>& crown = m_crowns[k];
        if (k == m_pulse) {
            // The clock runs to 1.5 s but t stops at 1, so today's crown moves for a second and
            // rests for half of one.
            const float t = Clamp01(std::fmod(m_pulseClock, kPulseSeconds));
            // Four hops upwards in the second, each lower than the last: the factor (1 - t)
            // squared brings them down to nothing at t = 1.
            crown.GetLayout().offset = {0, -6 * (1 - t) * (1 - t) * std::fabs(std::sin(4 * QEL::kPi * t)), 0};
            // One flash between t = 0.05 and t = 0.3, brightest at 0.175; outside that span h is 0
            // and the tint is black.
            const float h = 0.5f - 0.5f * std::cos(2 * QEL::kPi * Clamp01((t - 0.05f) * 4));
            crown.Bit().SetColor(PulseColour(h));
        }
        // Today's crown goes through this test too, so a day without rounds shows no pulse.
        if (crown.GetShader() != Shader::None)
            crown.Render(renderer);
    }
    for (UIBit<TextBox>& day : m_days)
        day.Render(renderer);
    for (UIBit<TextBox>& weekday : m_weekdays)
        weekday.Render(renderer);
}
