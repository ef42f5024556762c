/*
 * Runs the extra-words panel: it lays out the pieces, shows the word grid, answers the three
 * buttons and animates the opening and closing. Initialize must come before Open, as it builds the
 * pieces, the texts and one view per list entry, with the view and the entry sharing an index.
 * ProcessMessage sets the state and restarts the timer, Simulate turns the timer into progress
 * values from 0 to 1, and Render has Animate turn those into offsets and opacities before it
 * draws. A hint changes the puzzle and the record first, after which the list, the view and the
 * pot counts are read from them again. Closing ends in Simulate, which calls Close once the fade
 * is over.
 */
#include "game/puzzle/ExtraWordUI.h"

#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/data/PuzzleData.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "game/topbar/TopUI.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/text/FontMaker.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned kGreen = 0xFF69C830;
constexpr Vec2 kWordCorner{10, 10};
constexpr float kVeilShade = 0.9f;
constexpr float kCloseTime = 0.1f;
constexpr float kMeterRate = 10;
constexpr int kCollectCoins = 6;
constexpr float kCollectDelay = 0.15f;
constexpr int kHintSparkles = 5;
constexpr float kSparkleBoxHeight = 64;
constexpr float kTextBelowMeter = 10;
constexpr float kListAboveEdge = 30;
constexpr float kHintAboveEdge = 12;
constexpr float kListAboveHint = 4;
constexpr float kListInset = 16;      // the list's margin inside the board, and its lift above it
constexpr float kEmptyNoteWiden = 32; // the empty list's note spans half the board and this much more
// The prize hangs clear of the top bar, which stays over the panel.
constexpr float kIconDrop = TopUI::kHeight + 8;
constexpr int kNoCoinsEvent = Property::Session | Property::Progress | Property::TotalRunTime | Property::Ads |
                              Property::Coins | Property::Level | Property::TotalHints;
constexpr int kHintEvent = Property::Session | Property::Progress | Property::TotalRunTime | Property::Coins |
                           Property::Level | Property::TotalHints;

// Shrinks a text that would overflow `room`; a text that fits keeps its size.
void FitInside(UIText& text, Vec2 const& room) {
    // One factor serves both directions, the smaller of the two ratios, so the letters keep their
    // proportions. A text of 300 by 40 in a room of 200 by 30 gets min(0.667, 0.75) = 0.667. The
    // tests against zero keep an empty text from being divided by when the room is negative.
    const Vec2 size = text.GetTextSize();
    float s = 1;
    if (size.x > room.x && size.x > 0)
        s = room.x / size.x;
    if (size.y > room.y && size.y > 0)
        s = std::min(s, room.y / size.y);
    text.layout.scale = {s, s, 1};
}

float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

GameStrings& Strings() {
    return *GameStrings::GetInstance();
}

void Picture(UIBit<Sprite>& s, char const* image, Vec2 const& origin, int frame = 0) {
    s.SetVertexBuffer(VB::pGameVB);
    s.SetShader(Shader::Texture);
    s.SetColor(Palette::White);
    s.SetAnimation(GetAnimResource(image));
    s.SetFrame(frame);
    // The size comes from the picture, so the animation has to be set first. The whole layout is
    // replaced, which is why callers place the piece after this call and not before.
    s.layout = Layout(QEL::Transform(), origin, {float(s.GetAnimation().width), float(s.GetAnimation().height)});
}

void PictureButton(UIBit<Button>& b, char const* image, ButtonType type) {
    b.Initialize(VB::pGameVB, GetAnimResource(image), Vec3{}, type);
    b.layout = Layout(QEL::Transform(), Anchor::Centre, b.Bit().GetLayout().size);
    b.ResetInput();
}

// A word as the panel draws it: its uncovered letters dark on the paper, each hidden one an empty card of the
// theme's board, drawn by the font in its own colours.
void ShowWord(ExtraWordUI::WordView& view, ExtraWordList::Entry const& e) {
    // Works on a copy, because the entry's own text has to keep kMask for the next drawing.
    CString<wchar_t> drawn = e.shown;
    const wchar_t card = Theme::GetHiddenLetter();
    // Clears the slot colours of the former text; otherwise a letter just uncovered would stay in
    // the white its card was given.
    view.text.ResetSlots();
    view.text.SetColor(Palette::DialogText);
    for (int i = 0; i < drawn.Length(); ++i)
        if (drawn[i] == ExtraWordList::kMask)
            drawn[i] = card;
    view.text.SetText(drawn);
    // Runs after SetText, when the slots belong to the new text. For C## the first slot keeps the
    // dark text colour and slots 1 and 2 turn white, which leaves the card's own colours
    // unchanged.
    for (int i = 0; i < drawn.Length(); ++i)
        if (drawn[i] == card)
            view.text.SetSlotColor(i, Palette::White);
}

// A piece of `panel` whose anchor lies on `point`, given in the panel's frame.
void PutAt(Layout& piece, Layout& panel, Vec2 const& anchor, Vec3 const& point) {
    // The parent is set first, since the position that follows is meant in the panel's frame.
    piece.parent = &panel;
    piece.SetPos(point, anchor);
}

CString<wchar_t> Count(int n) {
    CString<wchar_t> text;
    text.Format(L"+%d", n);
    return text;
}

} // namespace

void ExtraWordUI::Initialize(PuzzleData& puzzle, Vec3 const& start, int potCount, int potSize) {
    // Only the address is kept, so the puzzle must outlive the panel's use of it. UseHint writes
    // to it.
    m_puzzle = &puzzle;
    m_start = start;
    // Starts empty, so that Simulate lets the meter fill up to the count after opening.
    m_meterValue = 0;
    // Has to precede SetCounts and the texts below, as it initializes those same text pieces with
    // empty strings.
    BuildPieces();
    SetCounts(potCount, potSize);
    m_allFound.SetText(Strings().Get(L"AllExtraFound"));
    // The reward shown is that of the present pot level, the same one CollectPot pays before it
    // raises the level.
    const int potLevel = ::GetState().GetUserData().potLevel;
    m_reward.SetText(Count(GameData::GetInstance()->GetExtraReward(potLevel)));
    m_headerCurve.InitDiffAccel(5, 0, 2, kSimulationStep);
    m_bodyCurve.InitDiffAccel(3, 0, 2, kSimulationStep);
    m_sparkles.Refill(kSparkles);
    for (int i = 0; i < m_sparkles.GetCount(); ++i)
        m_sparkles.GetItem(i).Initialize();
    // Comes last because it measures the board and the hint button that BuildPieces has placed.
    InitWords();
}

void ExtraWordUI::SetCounts(int found, int size) {
    m_found = found;
    // Simulate divides by m_size, so it is held at 1 or more. The filled test and the texts use
    // the size as given.
    m_size = std::max(size, 1);
    m_filled = found >= size;
    GameStrings& s = Strings();
    // Both numbers are set before the texts that are fetched below, so that these are made with
    // the new values.
    s.Set(L"ExtraWordCount", found);
    s.Set(L"ExtraWordMax", size);
    m_progress.SetText(s.Get(L"PotProgress"));
    m_potState.SetText(s.Get(m_filled ? L"PotFilled" : L"PotFilling"));
}

void ExtraWordUI::BuildPieces() {
    Layout& panel = GetLayout();
    panel = Layout(QEL::Transform(), Anchor::Centre, ViewSize());
    panel.transform.SetTranslation(ViewCentre());
    const float width = panel.size.x;
    m_veil.Init();

    // The column of pieces is built from the top down, with the header, board and meter each hung
    // from the bottom of the piece before. Moving one therefore moves those below it, and the
    // order of these lines matters. Y grows downwards: the header's -40 lets it overlap the prize
    // by 40.
    Picture(m_icon, "prize_icon", Anchor::Centre);
    PutAt(m_icon.layout, panel, Anchor::Top, panel.GetLocal(Anchor::Top) + Vec3{0, kIconDrop, 0});
    Picture(m_header, "extraword_header", Anchor::Top);
    PutAt(m_header.layout, panel, Anchor::Top, m_icon.layout.GetPos(Anchor::Bottom) + Vec3{0, -40, 0});
    Picture(m_board, "extraword_board", Anchor::Top);
    PutAt(m_board.layout, panel, Anchor::Top, m_header.layout.GetPos(Anchor::Bottom));
    Picture(m_meter, "prizemeter", Anchor::Left);
    PutAt(m_meter.layout, panel, Anchor::Top, m_board.layout.GetPos(Anchor::Bottom) + Vec3{0, 48, 0});
    // The same picture as the meter in its second frame, held by the left edge so that RenderMeter
    // can widen it to the right.
    Picture(m_fill, "prizemeter", Anchor::Left, 1);
    Place(m_fill, Anchor::Left, m_meter, Anchor::Left);
    Picture(m_meterCoin, "extraword_metercoin", Anchor::Centre);
    Place(m_meterCoin, Anchor::Centre, m_meter, Anchor::Right, {-8, 0});

    m_progress.Init(Fonts::Small, L"", Palette::White);
    Place(m_progress, Anchor::Centre, m_meter, Anchor::Centre, {0, 4});
    m_potState.InitParagraph(Fonts::Small, L"", Palette::White, width - 32);
    m_potState.layout.scale = {0.75f, 0.75f, 1};
    m_potState.layout.origin = Anchor::Top;
    // A little below the meter, so that the line never touches the count inside it.
    PutAt(m_potState.layout, panel, Anchor::Top, m_meter.layout.GetPos(Anchor::Bottom) + Vec3{0, kTextBelowMeter, 0});

    m_bar.SetVertexBuffer(VB::pGameVB);
    m_bar.SetShader(Shader::Colour);
    m_bar.SetColor(kGreen);
    m_bar.layout = Layout(QEL::Transform(), Anchor::Centre, {width - 32, 36});
    PutAt(m_bar.layout, panel, Anchor::Bottom, {0, m_meter.layout.GetPos(Anchor::TopLeft).y + 2, 0});
    // Hidden until ShowAllFound finds the list complete.
    m_bar.layout.opacity = 0;
    m_allFound.Init(Fonts::Small, L"", Palette::White);
    m_allFound.layout.scale = {0.85f, 0.85f, 1};
    Place(m_allFound, Anchor::Centre, m_bar, Anchor::Centre, {0, 3});

    PictureButton(m_hint, "btn_extraword_hint", HintButton);
    Place(m_hint, Anchor::Centre, m_board, Anchor::Bottom, {0, -kHintAboveEdge});
    PictureButton(m_close, "btn_prizeclose", CloseButton);
    Place(m_close, Anchor::Bottom, panel, Anchor::Bottom, {0, -118});
    // In the close button's place; its picture is wider, so it keeps its own size.
    PictureButton(m_collect, "btn_prizecollect", CollectButton);
    Place(m_collect, Anchor::Bottom, panel, Anchor::Bottom, {0, -118});

    Picture(m_stack, "coin_stacks", Anchor::Centre, 3);
    Place(m_stack, Anchor::Centre, m_collect, Anchor::Right, {0, -8});
    m_reward.Init(Fonts::Medium, L"", Palette::White);
    m_reward.layout.origin = Anchor::Left;
    Place(m_reward, Anchor::Bottom, m_stack, Anchor::Bottom, {-6, 0});
    // Emptied first, so that initializing the panel again does not leave the stack and the reward
    // in the button twice.
    m_collect.RemoveAllRenderObjects();
    m_collect.AddRenderFront(&m_stack);
    m_collect.AddRenderFront(&m_reward);

    // A placeholder of width 1; InitWords sets the note again once it knows the width of the list
    // area.
    m_empty.InitParagraph(Fonts::Medium, L"", Palette::White, 1);
}

void ExtraWordUI::InitWords() {
    // Views are pushed in entry order, so view i belongs to entry i. Code that starts from a
    // sorted position or a puzzle index has to convert it first.
    m_list.Build(*m_puzzle);
    Font* font = GetFontResource(Fonts::Extra);
    const AnimationData box = GetAnimResource("box_extraword");
    m_views.RemoveAll();
    m_views.EnsureCapacity(m_list.Count());
    for (int i = 0; i < m_list.Count(); ++i) {
        WordView& v = m_views.Push();
        v.box.Initialize(VB::pGameVB, box, kWordCorner, 0);
        v.box.SetShader(Shader::Texture);
        v.text.Initialize(VB::pGameVB, font, TextFormat::Label);
        v.text.SetShader(Shader::Text);
        ShowWord(v, m_list.Get(i));
    }

    Layout& panel = GetLayout();
    const Vec3 corner = m_board.layout.GetPos(Anchor::TopLeft) + Vec3{kListInset, kListInset, kListInset};
    const float w = m_board.layout.size.x - 2 * kListInset;
    // The list ends above the hint button, which stands over the board's lower edge.
    const float hintReach = kHintAboveEdge + m_hint.layout.size.y / 2 + kListAboveHint;
    // Whichever reaches higher decides. For a hint button 80 high the reach is 12 + 40 + 4 = 56,
    // more than 30, so the list stops 56 above the board's lower edge.
    const float h = m_board.layout.size.y - kListInset - std::max(kListAboveEdge, hintReach);
    // Dark on the board's light paper, where white would not show.
    const float noteWidth = w / 2 + kEmptyNoteWiden;
    m_empty.InitParagraph(Fonts::Medium, Strings().Get(L"NoExtraWords"), Palette::DialogText, noteWidth);
    FitInside(m_empty, {noteWidth, h});
    PutAt(m_empty.layout, panel, Anchor::Centre, corner + Vec3{w / 2, h / 2, 0});
    // Render draws the note in either case, so with words listed it is silenced through its
    // shader.
    if (m_list.Count() > 0)
        m_empty.SetShader(Shader::None);
    ShowAllFound();

    // The texts are measured with their cards in place, so ShowWord must have run for the views.
    // The grid is arranged here and not after a hint: a box keeps its width when a letter replaces
    // a card.
    m_list.Arrange(corner, w, h, float(box.height), [&](ExtraWordList::Entry const& e) {
        return m_views[m_list.FindSource(e.source)].text.GetTextSize().x;
    });
    for (int i = 0; i < m_list.Count(); ++i) {
        ExtraWordList::Entry const& e = m_list.Get(i);
        WordView& v = m_views[i];
        // Entry width and row height already contain the list's scale, so the box takes them as
        // its size. The text keeps its size at scale 1 and is scaled through its layout instead.
        v.box.layout = Layout(QEL::Transform(), Anchor::Centre, {e.width, m_list.GetRowHeight()});
        PutAt(v.box.layout, panel, Anchor::Centre, e.centre);
        v.text.layout = Layout(QEL::Transform(), Anchor::Centre, v.text.GetTextSize());
        v.text.layout.scale = {m_list.GetScale(), m_list.GetScale(), 1};
        Place(v.text, Anchor::Centre, v.box, Anchor::Centre);
    }
}

// The green strip says so once every listed word is found; the hint button has gone then.
void ExtraWordUI::ShowAllFound() {
    // An empty list does not count as complete; there the note is shown rather than the strip.
    bool all = m_list.Count() > 0;
    for (int i = 0; i < m_list.Count() && all; ++i)
        all = m_list.Get(i).found;
    m_bar.layout.opacity = all ? 1 : 0;
}

void ExtraWordUI::Open(UIElement* parent) {
    UIElement::Open(parent);
    // Drops what an earlier opening added, before the buttons are opened anew.
    RemoveChildren();
    RemoveAllRenderObjects();
    // Either collect or close is offered, as they share one place: a full pot is left by
    // collecting it.
    if (m_filled)
        m_collect.Open(this);
    else
        m_close.Open(this);
    m_hint.Open(this);
    m_state = Showing;
    m_timer = 0;
    // With the progress at zero the panel starts out invisible, whatever the last showing ended
    // with.
    m_veilParam = m_headerParam = m_boardParam = m_meterParam = m_listParam = 0;
    Sound::PostEvent(Sfx::ExtraWordsOpen);
    // Run at once so that the hint button, opened above, is closed again before anything is drawn
    // if no extra word remains.
    Frame();
}

void ExtraWordUI::Close() {
    // Focus is given up only if the panel holds it, so that another element's focus is not taken
    // away.
    if (GetInputFocus() == this)
        SetInputFocus(nullptr);
    UIElement::Close();
    m_state = Closed;
}

int ExtraWordUI::ProcessMessage(InputMessage const& /*msg*/) {
    // The pressed button closes at once, while the panel itself only changes state and fades until
    // Simulate closes it. ResetInput uses up the release, so that it is not answered again by the
    // next message.
    if (m_close.GetButtonReleased()) {
        m_close.ResetInput();
        m_close.Close();
        m_state = Closing;
        m_timer = 0;
    } else if (m_collect.GetButtonReleased()) {
        m_collect.ResetInput();
        m_collect.Close();
        m_state = Closing;
        m_timer = 0;
        // Pays at the start of the fade, so the coins do not depend on the animation reaching its
        // end.
        Collect();
    } else if (m_hint.GetButtonReleased()) {
        m_hint.ResetInput();
        UseHint();
    }
    // The answer is 1 for any message, whether or not a button was released.
    return 1;
}

void ExtraWordUI::Collect() {
    // The record is paid and saved here even without a top bar. The bar is told afterwards, and
    // not at all when the pot was not full.
    const int reward = CollectPot();
    if (reward > 0 && UI::pTop)
        UI::pTop->AddCoins(m_start, reward, kCollectCoins, kCollectDelay);
}

void ExtraWordUI::UseHint() {
    const int word = ChooseExtraHint(*m_puzzle);
    if (word < 0)
        return;
    const ExtraHintResult r = ApplyExtraHint(*m_puzzle, word, ::GetState().GetUserData().currentLevel);
    // Nothing was spent or uncovered in this case, so the list and the view need no update.
    if (r.kind == ExtraHintResult::NoCoins) {
        Analytics::LogEvent(CreateEvent("ExtraHintNoCoins", kNoCoinsEvent));
        if (UI::pTop)
            UI::pTop->OpenCoinShop(true);
        return;
    }
    // The entry must be refreshed before ShowWord, which draws from the entry and not from the
    // puzzle.
    m_list.Refresh(*m_puzzle, word);
    const int entry = m_list.FindSource(word);
    WordView& view = m_views[entry];
    ShowWord(view, m_list.Get(entry));
    // The letter just uncovered is the last of those shown, so with 3 revealed the burst starts at
    // glyph 2. It is sized to the box, and left out when all the effects are busy.
    if (HintEffect* burst = m_sparkles.GetInactive())
        burst->Start(view.text.GetGlyphPos(r.revealed - 1), kHintSparkles, view.box.layout.size.y / kSparkleBoxHeight,
                     0);
    if (r.kind == ExtraHintResult::Word) {
        // Depends on the refresh above, which marked the entry as found.
        ShowAllFound();
        UserData const& user = ::GetState().GetUserData();
        SetCounts(user.potCount, user.potSize);
        // The word may have filled the pot, so collect takes the place of close while the panel
        // stays open.
        if (m_filled) {
            m_close.Close();
            m_collect.ResetInput();
            m_collect.Open(this);
        }
    }
    Sound::PostEvent(r.kind == ExtraHintResult::Word ? Sfx::WordExtra : Sfx::Hint);
    Analytics::Event e = CreateEvent("ExtraHint", kHintEvent);
    PuzzleWord const& w = m_puzzle->words[word];
    CString<char> narrow;
    // Builds the word as narrow text for the event, one character at a time; c[1] ends each piece.
    for (int i = 0; i < w.text.Length(); ++i) {
        const char c[2] = {char(w.text[i]), 0};
        narrow += c;
    }
    e.AddParam("Word", narrow);
    e.AddParam("WordLength", w.text.Length());
    e.AddParam("HintDepth", r.revealed);
    Analytics::LogEvent(e);
}

void ExtraWordUI::Simulate(float dt) {
    m_timer += dt;
    const float t = m_timer;
    if (m_state == Showing && t > 0) {
        // The pieces start and end at different times: the veil is done at 0.3 s, the board at 0.8
        // s, the meter at 0.875 s and the header at 1.35 s. At 0.5 s the veil is at 1, the board
        // at 0.625 and the header at 0.32.
        m_veilParam = Clamp01(t / 0.3f);
        m_headerParam = Clamp01((t - 0.1f) / 1.25f);
        m_boardParam = Clamp01(t / 0.8f);
        m_meterParam = Clamp01((t - 0.075f) / 0.8f);
        m_listParam = Clamp01((t - 0.15f) / 0.8f);
    } else if (m_state == Closing && t > 0) {
        // The pot has been paid if it was full, so a later Open without new counts offers close
        // instead of collect.
        m_filled = false;
        const float left = 1 - Clamp01(t / kCloseTime);
        m_veilParam = m_headerParam = m_boardParam = m_meterParam = m_listParam = left;
        // Close sets the state to Closed; the return skips the meter and sparkle updates of a
        // panel that is gone.
        if (t > kCloseTime) {
            Close();
            return;
        }
    }
    // The meter waits until it is a quarter in, about 0.275 s after opening, then closes a share
    // of the remaining gap: at 60 steps a second, a sixth per step. The target is capped at 1, so
    // 12 words in a pot of 10 do not overfill it.
    if (m_meterParam > 0.25f)
        m_meterValue += dt * kMeterRate * (std::clamp(float(m_found) / float(m_size), 0.0f, 1.0f) - m_meterValue);
    // Swells once a second between 1 and 1.1: at t = 0 the cosine is 1 and the pulse 1, at t = 0.5
    // it is -1 and the pulse 1.1.
    const float pulse = 1 + (0.5f - std::cos(2 * 3.14159265f * t) / 2) * 0.1f;
    m_collect.layout.scale = {pulse, pulse, pulse};
    m_sparkles.Simulate(dt);
}

void ExtraWordUI::Frame() {
    // Checked here rather than in UseHint, so the button goes however the last word came to be
    // found. The null test lets this run before Initialize.
    if (m_puzzle && m_puzzle->GetRemaining(WordType::Extra, true) == 0)
        m_hint.Close();
    m_sparkles.Frame();
}

void ExtraWordUI::Animate() {
    Layout& panel = GetLayout();
    // Closing fades the panel as a whole and leaves the pieces where they stand.
    if (m_state == Closing) {
        panel.opacity = m_veilParam;
        return;
    }
    const float v = Curve_bezierX(m_veilParam, {0, 1}, {0.5f, 1});
    panel.opacity = v;
    // The curve's raw value drives the movement, while the opacity is clamped to stay between 0
    // and 1.
    const float h = m_headerCurve.Interpolate(m_headerParam);
    m_header.layout.offset = {0, -48 * (1 - h), 0};
    m_header.layout.opacity = Clamp01(h);
    // The prize reuses the header's progress but sets off later, at 0.1 of it, and arrives at the
    // same moment, since 0.9 / 0.9 is 1.
    const float g = m_headerCurve.Interpolate(Clamp01((m_headerParam - 0.1f) / 0.9f));
    m_icon.layout.offset = {0, -80 * (1 - g), 0};
    // Stretched upright while it drops: 1.25 until g reaches 0.5, 1.1 at 0.8, and its true shape
    // at 1.
    m_icon.layout.scale = {1, 1 + std::min((1 - g) / 2, 0.25f), 1};
    m_icon.layout.opacity = Clamp01(g);
    const float m = m_bodyCurve.Interpolate(m_meterParam);
    // The line below the meter shares its movement, so the gap between them stays the same.
    for (Layout* l : {&m_meter.layout, &m_potState.layout}) {
        l->offset = {0, 80 * (1 - m), 0};
        l->opacity = Clamp01(m);
    }
    const float o = m_bodyCurve.Interpolate(m_boardParam);
    for (Layout* l : {&m_board.layout, &m_empty.layout, &m_close.layout, &m_collect.layout}) {
        l->offset = {0, 80 * (1 - o), 0};
        l->opacity = Clamp01(o);
    }
}

void ExtraWordUI::Render(Renderer& renderer) {
    if (m_state == Closed)
        return;
    // Offsets and opacities are set before the first piece is drawn, or the frame would show the
    // previous positions.
    Animate();
    // Matches the panel's own opacity in Animate, curved on the way in and straight on the way
    // out, so that the veil and the pieces fade together.
    const float shade = m_state == Closing ? m_veilParam : Curve_bezierX(m_veilParam, {0, 1}, {0.5f, 1});
    m_veil.Render(renderer, kVeilShade * shade);
    // Later calls draw over earlier ones: words lie on the board, the count and coin on the meter,
    // and the sparkles above the rest.
    m_board.Render(renderer);
    m_icon.Render(renderer);
    m_bar.Render(renderer);
    RenderWords(renderer);
    RenderMeter(renderer);
    m_header.Render(renderer);
    m_potState.Render(renderer);
    m_empty.Render(renderer);
    m_allFound.Render(renderer);
    m_progress.Render(renderer);
    m_meterCoin.Render(renderer);
    m_sparkles.Render(renderer);
}

void ExtraWordUI::RenderWords(Renderer& renderer) {
    const int n = m_list.Count();
    for (int i = 0; i < n; ++i) {
        // The wave runs in sorted order, down the columns, while the views are in entry order,
        // hence the conversion.
        const int index = m_list.SortedIndex(i);
        ExtraWordList::Entry const& e = m_list.Get(index);
        WordView& v = m_views[index];
        // Each word starts a little after the one before, yet all arrive when the board does. With
        // 4 words the last has a lead of 0.1875, so at a board progress of 0.5 it is at 0.3125 /
        // 0.8125 = 0.385 and the first at 0.5. An empty list never gets to the division.
        const float lead = float(i) * 0.25f / float(n);
        const float q = Clamp01((m_boardParam - lead) / (1 - lead));
        v.box.layout.offset = {0, 32 * (1 - m_bodyCurve.Interpolate(q)), 0};
        v.box.layout.opacity = q;
        // The box tells the progress: frame 2 for a found word, 1 once a hint has uncovered a
        // letter, 0 for an untouched one.
        v.box.SetFrame(e.found ? 2 : (e.revealed > 0 ? 1 : 0));
        v.box.Render(renderer);
    }
    // Drawn in a second pass, so that no box can cover the text of a word drawn before it.
    for (WordView& v : m_views)
        v.text.Render(renderer);
}

void ExtraWordUI::RenderMeter(Renderer& renderer) {
    m_meter.Render(renderer);
    const Vec2 full = m_meter.layout.size;
    // Texture and size shrink by the same share, which cuts the picture off instead of squeezing
    // it: at 0.3 a meter 400 wide shows the left 120 of its fill.
    m_fill.SetUVScale({m_meterValue, 1});
    m_fill.layout.size = {full.x * m_meterValue, full.y};
    m_fill.Render(renderer);
}
