/*
 * Shows the chapters as a folding list of level tabs that scrolls under a fixed header, and starts
 * the level that is tapped. Initalize builds the tabs from the game data and must run before Open,
 * which sets the scroll range and starts the slide-in. Each Simulate step moves the scroll, the
 * slide and the open fractions, and PlaceTabs turns them into the positions that touches, culling
 * and drawing read. Leaving is indirect: a tap sets m_next and starts the slide-out, and Simulate
 * opens that menu at its end. Level tabs hang on their chapter's tab, chapters on m_list, and
 * m_list on the menu's own layout.
 */
#include "shell/menus/LevelMenu.h"

#include "core/math/Camera.h"
#include "core/math/Parametric.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "game/save/PuzzleState.h"
#include "game/theme/GameBG.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"
#include "shell/kit/ScreenParts.h"

#include <algorithm>
#include <cmath>

namespace {

// The header stands on an opaque band across the whole view, with the home button and the coin box; the list
// scrolls away under it and starts a little below it, so that the first chapter's tab shows whole at the top.
constexpr float kBandHeight = 80;
constexpr float kBandRule = 3;
constexpr float kBandShadow = 12;
constexpr float kBandShadowShade = 0.16f;
constexpr unsigned kBandColour = 0xfff7ecd2; // the sky at the top of the menu's background
constexpr unsigned kBandRuleColour = 0xffdcc08a;
constexpr unsigned kBandShadowColour = 0xff6b4a1e;
constexpr float kListBelowBand = 8;
constexpr float kChapterGap = 32;
constexpr float kLevelOverlap = 12;
constexpr float kFirstLevelDrop = 20;
constexpr float kTargetBelowTop = 200;
// The height the scroll range is reckoned with, whatever the real view measures.
constexpr float kViewHeight = 800;
// A touch that has moved further than this is a drag, and no longer presses a tab.
constexpr float kDragLimit = 16;
constexpr float kSlideIn = 0.6f;
constexpr float kSlideOut = 0.1f;
constexpr float kSlideInDistance = 200;
constexpr float kSlideOutDistance = 128;
// The rates are shares of the remaining distance per second: in a step of 1/60 s a rate of 10
// covers a sixth of what is left, so movements start fast and settle gently.
constexpr float kOpenRate = 10;
constexpr float kCloseRate = 20;
constexpr float kAutoRate = 8;
constexpr Vec2 kArrowInLeftMargin{22, 1};
constexpr float kTuckedBelowTop = 18;
constexpr unsigned kClosingTitle = 0xff663727;
// The level tabs stand close together: their titles are a little smaller, centred on the tab's face, which stands
// above the clear foot of its picture.
constexpr float kLevelTitleScale = 0.8f;
constexpr float kTabFaceAboveMiddle = 11.5f;
constexpr unsigned kClosingMessage = 0xff5e4f20;

enum StarsFrame : int { kInProgress = 0, kDone = 1, kAllFound = 2 };

// Only board and extra words count; a puzzle with neither passes as all found.
bool AllFound(PuzzleData const& p) {
    for (PuzzleWord const& w : p.words)
        if ((w.type == WordType::Board || w.type == WordType::Extra) && w.state == kNotFound)
            return false;
    return true;
}

} // namespace

// Rebuilds the whole list for the given chapter and level. The menu stays invisible at opacity 0
// until Open starts the slide-in.
void LevelMenu::Initalize(int pack, int level) {
    m_targetPack = pack;
    m_targetLevel = level;
    GameData& data = *GameData::GetInstance();
    const int highest = GetState().GetUserData().highestLevel;
    const int current = data.GetPackLevel(highest).pack;
    RemoveChildren();
    m_packs.RemoveAll();
    m_levels.RemoveAll();

    const Vec2 chapter = FrameSize("tab_chapter");
    const Vec2 tab = FrameSize("tab_puzzlecurrent");
    const int count = data.GetPuzzleCount();
    const int lastPack = count > 0 ? data.GetPackLevel(count - 1).pack : 0;
    m_list = Layout(QEL::Transform(), Anchor::Top,
                    {chapter.x + 24, static_cast<float>(count) * (tab.y - kLevelOverlap) +
                                         static_cast<float>(lastPack) * (chapter.y + kChapterGap) + 32});
    // Everything the menu draws hangs on its own layout, so that the slides fade it in and out.
    GetLayout().opacity = 0;
    m_list.parent = &GetLayout();

    bool packAllFound = true;
    // Sets the stars of the chapter added last, so it must run before AddPack pushes the next one.
    // The current chapter shows as in progress even if all its words are found. Before the first
    // chapter there is nothing to finish.
    auto finishPack = [&](int p) {
        if (m_packs.IsEmpty())
            return;
        m_packs.Last()->stars.Bit().SetFrame(p == current ? kInProgress : (packAllFound ? kAllFound : kDone));
    };
    for (int k = 0; k < count; ++k) {
        // A copy, so that LoadPuzzle can fill in the player's progress without touching the game
        // data. The word states and play count read below come from it.
        PuzzleData puzzle = data.GetPuzzle(k);
        GetPuzzleState().LoadPuzzle(k, puzzle);
        const GameData::PackLevel at = data.GetPackLevel(k);
        if (at.index == 0 || m_packs.IsEmpty()) {
            finishPack(at.pack - 1);
            packAllFound = true;
            AddPack(at.pack, current, pack, chapter);
        }
        Pack& p = *m_packs.Last();
        m_levels.Push(std::make_unique<Level>());
        Level& l = *m_levels.Last();
        // The position in m_packs, which PlaceTabs and Cull use to find the chapter.
        l.pack = m_packs.Count() - 1;
        l.index = at.index;
        l.number = k;
        l.locked = highest < k;
        const bool found = AllFound(puzzle);
        packAllFound = packAllFound && found;
        InitSprite(l.tab, "tab_puzzlecomplete", Shader::Texture, Anchor::Top);
        // The place in the chapter tab's frame when the chapter is fully open. With level tabs 72
        // high, the third one (index 2) lies 20 + 2 * (72 - 12) = 140 below the chapter tab.
        l.home = p.tab.GetLayout().GetLocal(Anchor::Bottom) +
                 Vec3{0, kFirstLevelDrop + static_cast<float>(at.index) * (tab.y - kLevelOverlap), 0};
        l.tab.GetLayout().parent = &p.tab.GetLayout();
        l.tab.GetLayout().SetPos(l.home, Anchor::Top);
        // Shader::None marks a picture that Render leaves out.
        InitSprite(l.badge, "tab_puzzleallfound", found ? Shader::Texture : Shader::None, Anchor::Centre);
        Place(l.badge, Anchor::Centre, l.tab, Anchor::TopRight, {-7, 21});
        CString<wchar_t> title;
        title.Format(L"Level %d", k + 1);
        InitText(l.title, Fonts::Medium, TextFormat::Left | TextFormat::Middle, title, Palette::White, {},
                 Anchor::Left);
        l.title.GetLayout().scale = {kLevelTitleScale, kLevelTitleScale, 1};
        Place(l.title, Anchor::Left, l.tab, Anchor::Left, {56, 2 - kTabFaceAboveMiddle});
        // Grows with each level from the 20 set in AddPack: ten levels with tabs 72 high make 20 +
        // 10 * 60 = 620.
        p.contentHeight += tab.y - kLevelOverlap;
        // No further chapter follows to finish the last one, so it is done here. The game counts
        // as over once its last puzzle has been played.
        if (k == count - 1) {
            finishPack(at.pack);
            m_gameOver = puzzle.plays >= 1;
        }
    }

    BuildFrame();
    m_slide = kIdle;
    m_clock = 0;
    m_viewX = 0;
    // A step of no time moves nothing but places the tabs; Frame then picks their pictures.
    Simulate(0);
    Frame();
}

void LevelMenu::AddPack(int number, int current, int openPack, Vec2 const& chapter) {
    // Held by pointer, so the chapter stays where it is while m_packs grows: level tabs keep the
    // address of its layout as their parent.
    m_packs.Push(std::make_unique<Pack>());
    Pack& p = *m_packs.Last();
    p.locked = number > current;
    p.open = number == openPack;
    p.contentHeight = 20;
    p.openFraction = p.open ? 1 : 0;
    InitSprite(p.tab, p.locked ? "tab_chapter_grey" : "tab_chapter", Shader::Texture, Anchor::Top);
    // The place with all chapters closed. With chapter tabs 100 high, the third stands at 8 + 2 *
    // (100 + 32) = 272; PlaceTabs adds the room that open chapters take.
    p.home = m_list.GetLocal(Anchor::Top) +
             Vec3{0, 8 + static_cast<float>(m_packs.Count() - 1) * (chapter.y + kChapterGap), 0};
    p.tab.GetLayout().parent = &m_list;
    p.tab.GetLayout().SetPos(p.home, Anchor::Top);
    const int art = p.locked ? Shader::None : Shader::Texture;
    InitSprite(p.stars, "tab_chapterstars", art, Anchor::Centre);
    Place(p.stars, Anchor::Centre, p.tab, Anchor::Right, {-20, 1});
    InitSprite(p.arrow, "tab_chapterarrow", art, Anchor::Centre);
    // The chevron stands in the margin left of the title: the tab is too low for it to sit under the title.
    Place(p.arrow, Anchor::Centre, p.tab, Anchor::Left, kArrowInLeftMargin);
    CString<wchar_t> title;
    title.Format(L"Chapter %d", number + 1);
    InitText(p.title, Fonts::Medium, TextFormat::Left | TextFormat::Middle, title, Palette::White, {}, Anchor::Left);
    Place(p.title, Anchor::Left, p.tab, Anchor::Left, {40, 2});
    InitText(p.subtitle, Fonts::Small, TextFormat::Left | TextFormat::Top, L"", Palette::White, {}, Anchor::TopLeft);
}

void LevelMenu::BuildFrame() {
    InitSprite(m_header, "header_chapter", Shader::Texture, Anchor::Top, VB::pMenuVB);
    m_header.GetLayout().parent = &GetLayout();
    m_header.GetLayout().transform.SetTranslation({0, gMinPos.y, 0});
    const float across = ViewSize().x;
    for (UIBit<Sprite>* piece : {&m_band, &m_bandRule}) {
        piece->SetVertexBuffer(VB::pMenuVB);
        piece->SetShader(Shader::Colour);
        piece->layout = Layout(QEL::Transform(), Anchor::TopLeft, {across, kBandHeight});
        piece->layout.parent = &GetLayout();
    }
    m_band.SetColor(kBandColour);
    m_band.layout.SetPos({gMinPos.x, gMinPos.y, 0}, Anchor::TopLeft);
    m_bandRule.SetColor(kBandRuleColour);
    // Set before SetPos, which places the rule by its bottom edge and so needs the final height.
    // The rule covers the last 3 units of the band, from 77 to 80.
    m_bandRule.layout.size.y = kBandRule;
    m_bandRule.layout.SetPos({gMinPos.x, gMinPos.y + kBandHeight, 0}, Anchor::BottomLeft);
    // The shadow has no layout hanging on the menu's, so it does not fade with it; RenderBand
    // passes the opacity on by hand.
    m_bandShadow.SetVertexBuffer(VB::pMenuVB);
    m_bandShadow.SetShader(Shader::Colour);
    m_bandShadow.SetColor(kBandShadowColour);
    m_bandShadow.SetOrigin(Anchor::TopLeft);
    m_bandShadow.SetSize({across, kBandShadow});
    m_bandShadow.SetPos({gMinPos.x, gMinPos.y + kBandHeight, 0});
    m_home.Initialize(VB::pGameVB, GetAnimResource("btn_home"), {}, kHome);
    m_home.layout = Layout(QEL::Transform(), Anchor::TopLeft, FrameSize("btn_home"));
    m_home.layout.SetPos(gMinPos + Vec3{4, -7, 0}, Anchor::TopLeft);

    const float width = ViewSize().x - 32;
    InitText(m_closingTitle, Fonts::Large, TextFormat::Centre | TextFormat::Top, Strings("ChaptersGameOverTitle"),
             kClosingTitle, {width, 60}, Anchor::Top);
    InitText(m_closingMessage, Fonts::Medium, TextFormat::MultiLine | TextFormat::Centre | TextFormat::Top,
             Strings("ChaptersGameOverMsg"), kClosingMessage, {width, 200}, Anchor::Top);
    // Until the game is over the closing part has no height, so it adds nothing to the scroll
    // range, and its opacity of 0 hides its texts.
    const float height = m_gameOver ? TextExtent(m_closingTitle).y + TextExtent(m_closingMessage).y + 128 : 0;
    m_closing = Layout(QEL::Transform(), Anchor::Top, {width, height});
    m_closing.opacity = m_gameOver ? 1 : 0;
    Place(m_closingTitle, Anchor::Top, m_closing, Anchor::Top);
    Place(m_closingMessage, Anchor::Top, m_closingTitle, Anchor::Bottom, {0, 12});
}

// The height from the first chapter's home to the end of the last chapter. Only the last open part
// is added, because the last tab's position already holds the shift of those before it; PlaceTabs
// must therefore have run.
float LevelMenu::Extent() const {
    if (m_packs.IsEmpty())
        return 0;
    Pack const& last = *m_packs.Last();
    const float top = m_packs[0]->home.y;
    const float bottom = last.tab.GetLayout().GetPos(Anchor::Bottom).y + last.contentHeight * last.openFraction;
    return bottom - top;
}

float LevelMenu::GetScrollFromTarget(float y) const {
    // The scroll that brings y to 200 below the list's top. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp requires: a list 500 high has a maximum
    // of 500 - 800 = -300, and the bound becomes 0.
    return std::clamp(y - m_list.GetPos(Anchor::Top).y - kTargetBelowTop, m_scroller.GetMinPos(),
                      std::max(m_scroller.GetMinPos(), m_scroller.GetMaxPos()));
}

void LevelMenu::Open(UIElement* parent) {
    UIElement::Open(parent);
    // Kept for Simulate, which picks the side the list slides in from.
    m_fromMainMenu = UI::GetPrevMenu() == UI::pMainMenu;
    if (UI::pTop) {
        UI::pTop->MenuButton().Close();
        UI::pTop->MenuButton().ResetInput();
        m_home.ResetInput();
        // The home button takes the place of the top bar's menu button and hangs on the top bar,
        // not on this menu.
        m_home.Open(UI::pTop);
    }
    // Extent reads the tab positions, so they are set before the range is worked out.
    PlaceTabs();
    m_scroller.Initialize(0, std::max(0.0f, Extent() + m_closing.size.y - kViewHeight), 6000, 2, 30);
    m_scroller.SetAddFactor(1, 400);
    float start = 0;
    for (auto const& l : m_levels) {
        if (l->pack == m_targetPack && l->index == m_targetLevel && l->number > 0) {
            // The chapter's place in the list plus the level's place in the chapter. A level 900
            // below the list's top, with a maximum scroll of 1200, starts the list at 700. The
            // very first level leaves it at 0.
            const float y = m_packs[l->pack]->tab.GetLayout().GetPos(Anchor::Top).y + l->home.y;
            start = std::clamp(y - m_list.GetLocal(Anchor::Top).y - kTargetBelowTop, 0.0f,
                               std::max(0.0f, m_scroller.GetMaxPos()));
        }
    }
    m_scroller.SetPos(start);
    m_scroll = start;
    m_autoScroll = false;
    UserData user = GetState().GetUserData();
    user.shopLocation = 2;
    GetState().SetUserData(user);
    m_slide = kSlidingIn;
    m_clock = 0;
    // Applies the first position and opacity of the slide, so that nothing is drawn at the resting
    // place beforehand.
    Simulate(0);
}

void LevelMenu::Close() {
    UIElement::Close();
    // The button was opened on the top bar, so it is closed separately.
    m_home.Close();
}

void LevelMenu::PlaceTabs() {
    // The room taken by the chapters so far: one of content height 620 that is half open pushes
    // those after it down by 310.
    float shift = 0;
    for (auto& p : m_packs) {
        p->tab.GetLayout().SetPos(p->home + Vec3{0, shift, 0}, Anchor::Top);
        shift += p->contentHeight * p->openFraction;
    }
    for (auto& l : m_levels) {
        Pack const& p = *m_packs[l->pack];
        // A closed chapter draws its levels up by its whole content height, and an opening one
        // lets them slide down to their homes. Cull hides those that lie behind the chapter tab.
        l->tab.GetLayout().SetPos(l->home - Vec3{0, p.contentHeight * (1 - p.openFraction), 0}, Anchor::Top);
    }
    if (!m_levels.IsEmpty()) {
        Layout& last = m_levels.Last()->tab.GetLayout();
        // The closing texts hang on the last level tab and so move with the list and its folding.
        m_closing.parent = &last;
        m_closing.SetPos(last.GetLocal(Anchor::Bottom) + Vec3{0, 32, 0}, Anchor::Top);
    }
    m_list.transform.SetTranslation({-m_viewX, gMinPos.y + kBandHeight + kListBelowBand - m_scroll, 0});
}

void LevelMenu::Simulate(float dt) {
    m_clock += dt;
    // Under a finger the scroller takes the touch's movement; otherwise it runs on by itself.
    if (m_scroller.HasFocus())
        m_scroller.AddDelta();
    else
        m_scroller.Simulate(dt);
    m_scroll = m_scroller.GetPos();
    if (m_autoScroll) {
        // The share is capped at 1, so a long step lands on the target rather than beyond it: 8 *
        // 0.2 would be 1.6. Writing the result back keeps the scroller in agreement with what is
        // shown, and the movement ends within 1 unit.
        m_scroll += (m_autoTarget - m_scroll) * std::min(1.0f, kAutoRate * dt);
        m_scroller.SetPos(m_scroll);
        m_autoScroll = std::fabs(m_autoTarget - m_scroll) >= 1;
    }
    if (m_slide == kSlidingIn) {
        const float b = Curve_bezierX(Clamp01(m_clock / kSlideIn), {0, 0.8f}, {0.2f, 1});
        // PlaceTabs moves the list by minus m_viewX: coming from the main menu it starts 200 to
        // the left, from elsewhere 200 to the right.
        m_viewX = (1 - b) * (m_fromMainMenu ? kSlideInDistance : -kSlideInDistance);
        GetLayout().opacity = b;
    } else if (m_slide == kSlidingOut) {
        const float b = Curve_bezierX(Clamp01(m_clock / kSlideOut), {0.5f, 0}, {1, 1});
        m_viewX = b * (m_next == UI::pGame ? kSlideOutDistance : -kSlideOutDistance);
        GetLayout().opacity = 1 - b;
        if (m_clock >= kSlideOut) {
            // Reset before the next menu opens; the return then leaves the rest of the step undone
            // for a menu that has been left.
            m_slide = kIdle;
            UI::OpenMenu(this, m_next);
            return;
        }
    }
    for (auto& p : m_packs) {
        const float target = p->open ? 1.0f : 0.0f;
        const float rate = p->open ? kOpenRate : kCloseRate;
        p->openFraction += (target - p->openFraction) * std::min(1.0f, rate * dt);
    }
    PlaceTabs();
    // Follows the chapters as they open and close, and comes after PlaceTabs because Extent reads
    // the new positions.
    m_scroller.SetMaxPos(m_scroller.GetMinPos() + Extent() + m_closing.size.y - kViewHeight);
}

void LevelMenu::Frame() {
    const int highest = GetState().GetUserData().highestLevel;
    for (auto& p : m_packs)
        p->arrow.Bit().SetFrame(p->open ? 1 : 0);
    for (auto& l : m_levels) {
        // Read afresh from the record, as the highest level can change after the list was built.
        // With highest 12, level 12 is current, lower numbers are complete and higher ones grey.
        l->locked = highest < l->number;
        char const* art =
            l->locked ? "tab_puzzle_grey" : (l->number == highest ? "tab_puzzlecurrent" : "tab_puzzlecomplete");
        l->tab.Bit().SetAnimation(GetAnimResource(art));
        // Another element holding the focus cancels a press on a level tab.
        if (GetInputFocus() && GetInputFocus() != this)
            l->pressed = -1;
    }
    if (m_home.IsOpen() && m_home.GetButtonReleased()) {
        m_home.ResetInput();
        // Once the slide-out runs, a further press is only cleared and cannot restart it or change
        // where it leads.
        if (m_slide < kSlidingOut) {
            m_next = UI::pMainMenu;
            m_slide = kSlidingOut;
            m_clock = 0;
        }
    }
}

// `taller` is shared between top and bottom: 16 widens the area by 8 on each side. The right and
// lower edges do not belong to it.
bool LevelMenu::Hit(Layout const& layout, Vec3 const& p, float taller) const {
    const QEL::TRect<float> r = WorldRect(layout);
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y - taller / 2 && p.y < r.y + r.height + taller / 2;
}

int LevelMenu::ProcessMessage(InputMessage const& msg) {
    // Swallows the message, so no tab reacts while the home button is held or the menu is leaving.
    if (m_home.HasFocus() || m_slide == kSlidingOut)
        return 1;
    ProcessScroller(msg, true, m_scroller);
    // The menu holds the input focus just as long as the scroller does, and a finger on the list
    // stops the automatic scroll.
    if (m_scroller.HasFocus()) {
        SetInputFocus(this);
        m_autoScroll = false;
    } else if (GetInputFocus() == this) {
        SetInputFocus(nullptr);
    }
    const Vec3 p = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
    // The whole band is the header: no tab under it takes a touch through it.
    const bool onHeader = p.y >= gMinPos.y && p.y < gMinPos.y + kBandHeight;
    const bool dragged = std::fabs(m_scroller.GetDeltaSum()) > kDragLimit;
    const bool release = msg.type == InputMessage::TouchReleased;
    for (int i = 0; i < m_packs.Count(); ++i) {
        Pack& pack = *m_packs[i];
        // The first chapter is tested even when scrolled out of view, because it also answers for
        // the header.
        if (pack.hidden && !(i == 0 && onHeader))
            continue;
        if (dragged)
            pack.pressed = -1;
        const bool hit = (i == 0 && onHeader) || (!onHeader && Hit(pack.tab.GetLayout(), p, 16));
        if (hit && msg.type == InputMessage::TouchPressed) {
            pack.pressed = 1;
            return 1;
        }
        // A tap needs its press and release on the same tab without a drag between them. On the
        // header it scrolls back to the first chapter without folding it; closing a chapter does
        // not scroll.
        if (hit && release && pack.pressed == 1) {
            pack.pressed = -1;
            if (!onHeader)
                pack.open = !pack.open;
            if (pack.open || onHeader) {
                // Where the tab stands now, below the chapters opened above it.
                m_autoTarget =
                    GetScrollFromTarget(pack.tab.GetLayout().GetPos(Anchor::Top).y + m_list.GetPos(Anchor::Top).y);
                m_autoScroll = true;
            }
            Sound::PostEvent(Sfx::DialogOpen);
            return 1;
        }
        if (release)
            pack.pressed = -1;
    }
    // Levels come after the chapters, so where a chapter tab covers a level tab, the chapter takes
    // the touch, matching the drawing order.
    for (auto& level : m_levels) {
        Level& l = *level;
        if (l.hidden || l.locked || onHeader)
            continue;
        if (dragged)
            l.pressed = -1;
        const bool hit = Hit(l.tab.GetLayout(), p, 0);
        if (hit && msg.type == InputMessage::TouchPressed) {
            l.pressed = 1;
            return 1;
        }
        if (hit && release && l.pressed == 1) {
            l.pressed = -1;
            const int number = l.number;
            // Recorded before the slide-out, so the choice is in place when the game screen opens.
            ChangeUser([number](UserData& user) { user.currentLevel = static_cast<int16_t>(number); });
            m_next = UI::pGame;
            if (UI::pBG)
                UI::pBG->SetBG(GameBG::Puzzle, 0.2f);
            m_slide = kSlidingOut;
            m_clock = 0;
            Sound::PostEvent(Sfx::ButtonClick);
            return 1;
        }
        if (release)
            l.pressed = -1;
    }
    return 0;
}

// Marks the tabs that need no drawing. ProcessMessage reads the same marks, so a tab hidden at the
// last drawing takes no touch, apart from the header's case.
void LevelMenu::Cull() {
    const float top = gMinPos.y;
    const float bottom = gMaxPos.y;
    auto outside = [&](Layout const& layout) {
        const QEL::TRect<float> r = WorldRect(layout);
        return r.y + r.height < top || r.y > bottom;
    };
    for (auto& p : m_packs)
        p->hidden = outside(p->tab.GetLayout()) ? kOutsideView : 0;
    for (auto& l : m_levels) {
        Pack const& p = *m_packs[l->pack];
        // Both tops in the chapter tab's frame, on which the level tabs hang.
        const bool tucked =
            l->tab.GetLayout().GetPos(Anchor::Top).y <= p.tab.GetLayout().GetLocal(Anchor::Top).y + kTuckedBelowTop;
        // The reasons are separate bits and may both be set; 0 means the tab is drawn.
        l->hidden = (outside(l->tab.GetLayout()) ? kOutsideView : 0) | (tucked ? kTucked : 0);
    }
}

Vec3 LevelMenu::LevelCentre(int i) const {
    return WorldPoint(m_levels[i]->tab.GetLayout(), Anchor::Centre);
}

void LevelMenu::Render(Renderer& renderer) {
    Cull();
    // Level tabs are drawn before the chapter tabs, so that they slide out from behind them.
    for (auto& l : m_levels) {
        if (l->hidden)
            continue;
        l->tab.Render(renderer);
        if (l->badge.GetShader() != Shader::None)
            l->badge.Render(renderer);
    }
    // The titles wait until all level tabs are drawn, because neighbouring tabs overlap by 12.
    for (auto& l : m_levels)
        if (!l->hidden)
            l->title.Render(renderer);
    for (auto& p : m_packs) {
        if (p->hidden)
            continue;
        p->tab.Render(renderer);
        if (p->stars.GetShader() != Shader::None)
            p->stars.Render(renderer);
        if (p->arrow.GetShader() != Shader::None)
            p->arrow.Render(renderer);
    }
    for (auto& p : m_packs) {
        if (p->hidden)
            continue;
        p->title.Render(renderer);
        p->subtitle.Render(renderer);
    }
    m_closingTitle.Render(renderer);
    m_closingMessage.Render(renderer);
    // Drawn last, to cover the part of the list that has scrolled under the header.
    RenderBand(renderer);
}

void LevelMenu::RenderBand(Renderer& renderer) {
    m_band.Render(renderer);
    m_bandRule.Render(renderer);
    // The shadow darkens the list just under the band, fading away downwards.
    const float shade = kBandShadowShade * GetLayout().GetOpacity();
    // With the menu half faded in, the upper corners get 0.16 * 0.5 = 0.08.
    m_bandShadow.SetOpacity(0, shade);
    m_bandShadow.SetOpacity(1, shade);
    m_bandShadow.SetOpacity(2, 0);
    m_bandShadow.SetOpacity(3, 0);
    if (shade > 0)
        m_bandShadow.Render(renderer);
    m_header.Render(renderer);
}
