/*
 * Lays out the pause menu, answers its buttons and times its way in and out. Open places
 * everything and takes the input focus, ProcessMessage turns a released button into a screen
 * switch or another dialog, and StartClosing begins the way out. Simulate then calls Close once
 * the closing time is over, and Close gives back the focus and lifts the pause. m_timer serves
 * both phases, counting from 0 after Open and again from StartClosing.
 */
#include "game/dialogs/PauseMenu.h"

#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "core/system/FrameTime.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameData.h"
#include "game/data/GameStrings.h"
#include "game/dialogs/LevelMenuLink.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/topbar/TopUI.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Dialog.h"
#include "render/ui/Fonts.h"
#include "render/ui/UIPlace.h"

namespace {

constexpr unsigned kTitleColour = 0xFF663727;
constexpr float kTitleDrop = 26;
constexpr float kRowDrop = 88;
constexpr float kThemesGap = 32;
constexpr float kVeilShade = 0.9f;
constexpr float kThemesDelay = 0.05f;
constexpr char const* kImages[] = {"btn_gameopt_home", "btn_gameopt_levels", "btn_gameopt_settings",
                                   "btn_gameopt_themes"};
// How far behind the home button each springs in: levels, settings and themes come a little later.
constexpr float kSpringRate[] = {1.2f, 1, 0.8f, 0.8f};
constexpr int kBackButtonEvent =
    Property::Session | Property::TotalRunTime | Property::Ads | Property::Coins | Property::Level;

} // namespace

void PauseMenu::Open(UIElement* parent) {
    // With a null parent the menu is laid out but neither joins the tree nor takes the focus.
    if (parent) {
        parent->AddChild(this, kDefaultFlags);
        TakeInputFocus(m_savedFocus);
    }
    m_veil.Init();
    Layout& dialog = GetLayout();
    dialog = Layout(QEL::Transform(), Anchor::Centre, kSize);
    UI::InitDialogBox9(VB::pGameVB, m_box);
    Shape(m_box, Anchor::Centre, kSize);
    Place(m_box, Anchor::Centre, dialog, Anchor::Centre);
    // A release left over from the last time would otherwise close the menu again at once.
    m_close.ResetInput();
    UI::InitCloseButton(dialog, m_close);
    m_close.Open(this);
    m_title.Init(Fonts::Large, GameStrings::GetInstance()->Get(L"PauseMenuTitle"), kTitleColour);
    Place(m_title, Anchor::Top, m_box, Anchor::Top, {0, kTitleDrop});

    for (int k = 0; k < 4; ++k) {
        UIBit<Button>& b = m_buttons[k];
        // The button at index k gets the type Home + k, the same sum that ProcessMessage switches
        // on.
        b.Initialize(VB::pGameVB, GetAnimResource(kImages[k]), Vec3{}, ButtonType(Home + k));
        b.layout = Layout(QEL::Transform(), Anchor::Centre, b.Bit().GetLayout().size);
        b.ResetInput();
    }
    const float w = kSize.x;
    const float f = m_buttons[0].layout.size.x;
    // Three buttons and four equal gaps fill the width. Buttons 100 wide would leave gaps of 50
    // and have their centres at -150, 0 and 150.
    const float gap = (w - 3 * f) / 4;
    for (int k = 0; k < 3; ++k)
        Place(m_buttons[k], Anchor::Top, m_box, Anchor::Top, {-w / 2 + gap + f / 2 + float(k) * (gap + f), kRowDrop});
    UIBit<Button>& home = m_buttons[0];
    // Read after the row is placed, because the themes button hangs kThemesGap below the home
    // button's lower edge, centred in the box.
    const Vec3 below = home.layout.GetPos(Anchor::BottomLeft);
    m_buttons[3].layout.parent = &m_box.layout;
    m_buttons[3].layout.SetPos({0, below.y + kThemesGap, 0}, Anchor::Top);
    for (UIBit<Button>& b : m_buttons)
        b.Open(this);

    m_spring = ParamAnim(Vec3{0.5f, 0.5f, 0.5f}, Vec3{1, 1, 1}, 0, 1.25f);
    m_spring.curve.InitDiffAccel(8, 0, 3, kSimulationStep);
    m_state = Showing;
    m_timer = 0;
    m_animTime = 0;
    Sound::PostEvent(Sfx::DialogOpen);
    // Sets the buttons' starting scale before the first draw.
    Simulate(0);
    Frame();
}

void PauseMenu::Close() {
    m_state = Closed;
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
    PauseGame(false);
}

void PauseMenu::StartClosing(float delay) {
    m_state = Closing;
    // A negative start delays the close: with 0.05 the timer needs that much longer to reach
    // kCloseSeconds.
    m_timer = -delay;
}

int PauseMenu::ProcessMessage(InputMessage const& /*msg*/) {
    // Once closing, its buttons are done: home or levels pressed again would switch screens a second time.
    if (m_state != Showing)
        return 0;
    if (m_close.GetButtonReleased()) {
        m_close.ResetInput();
        StartClosing(0);
        return 1;
    }
    for (int k = 0; k < 4; ++k) {
        UIBit<Button>& b = m_buttons[k];
        if (!b.GetButtonReleased())
            continue;
        b.ResetInput();
        UserData const& user = ::GetState().GetUserData();
        switch (Home + k) {
        case Home:
            UI::OpenMenu(UI::pGame, UI::pMainMenu);
            StartClosing(0);
            break;
        case Levels: {
            const GameData::PackLevel at = GameData::GetInstance()->GetPackLevel(user.currentLevel);
            OpenLevelMenu(UI::pGame, at.pack, at.index);
            Analytics::LogEvent(CreateEvent("PuzzleBackButton", kBackButtonEvent));
            StartClosing(0);
            break;
        }
        // No StartClosing here, so the menu stays in the Showing state and its buttons go on
        // working.
        case Settings:
            if (UI::pSettings)
                UI::pSettings->Open(UI::pTop);
            break;
        case Themes:
            StartClosing(kThemesDelay);
            // Given back before the picker opens, so the picker doesn't find this menu holding the
            // focus.
            RestoreInputFocus(m_savedFocus);
            MarkSeen(kThemesFromPauseUsed);
            if (UI::pThemes)
                UI::pThemes->Open(UI::pTop);
            break;
        default: break;
        }
        return 1;
    }
    return 0;
}

void PauseMenu::Simulate(float dt) {
    if (m_state <= Closed)
        return;
    m_timer += dt;
    if (m_timer > 0)
        m_animTime = m_timer;
    if (m_state == Closing && m_timer >= UI::kCloseSeconds)
        Close();
}

void PauseMenu::Frame() {
    // Closing restarts m_timer, which would play the spring a second time; the buttons keep their
    // last scale instead.
    if (m_state != Showing)
        return;
    for (int k = 0; k < 4; ++k)
        m_buttons[k].layout.scale = m_spring.Interpolate<Vec3>(kSpringRate[k] * m_timer);
}

void PauseMenu::Render(Renderer& renderer) {
    if (m_state <= Closed)
        return;
    // Comes first because the veil's shade below is taken from the opacity this sets.
    UI::AnimDialogLayout(m_state == Showing, m_animTime, GetLayout());
    m_veil.Render(renderer, GetLayout().GetOpacity() * kVeilShade);
    m_box.Render(renderer);
    m_title.Render(renderer);
}
