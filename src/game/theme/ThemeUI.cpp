/*
 * Shows the themes as tiles in a dialog and runs the choice as a small state machine.
 * ProcessMessage turns a touch into a world point and Track acts on it: the close button leads to
 * Closing, a tapped tile goes through Choose to Switching. Simulate moves the states on by a timer
 * that restarts at each change, and loads the chosen theme once the transition covers the view.
 * Render reads the same timer to animate the panel on opening and closing.
 */
#include "game/theme/ThemeUI.h"

#include "core/input/Fingers.h"
#include "core/math/Camera.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "game/analytics/GameEvents.h"
#include "game/data/GameStrings.h"
#include "game/save/PlayerRecord.h"
#include "game/theme/Screens.h"
#include "game/theme/Theme.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Dialog.h"
#include "render/ui/Fonts.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

namespace {

constexpr float kPanelWidth = 520;
constexpr float kPanelFrame = 150;
constexpr float kTileGap = 16;
constexpr float kPanelRaise = -16;
constexpr float kTitleDrop = 26;
constexpr float kTitleHeight = 80;
constexpr float kFirstTile = 100;
constexpr float kPressedDrop = 8;
constexpr unsigned kTitleColour = 0xff663727;
constexpr int kSelectedEvents = Property::TotalRunTime | Property::Theme | Property::Level;
// The picture "themes": the ring around the theme in use, then one tile a theme.
constexpr int kHighlightFrame = 0;
constexpr int kFirstTileFrame = 1;

} // namespace

void ThemeUI::Open(UIElement* parent) {
    UIElement::Open(parent);
    TakeInputFocus(m_savedFocus);
    // The picker can be opened again and again, so children from an earlier opening go before the
    // close button is opened as a child below.
    RemoveChildren();

    const AnimationData themes = GetAnimResource("themes");
    const auto h = static_cast<float>(themes.height);
    Layout& panel = GetLayout();
    // The height follows the picture: tiles 100 units high would give 150 + 5 * (100 + 16) = 730.
    panel = Layout(QEL::Transform(), Anchor::Centre, {kPanelWidth, kPanelFrame + kTiles * (h + kTileGap)});
    panel.SetPos(ViewCentre() + Vec3{0, kPanelRaise, 0}, Anchor::Centre);

    m_veil.Init();
    UI::InitDialogBox9(VB::pMenuVB, m_box);
    Shape(m_box, Anchor::Centre, panel.size);
    Place(m_box, Anchor::Centre, panel, Anchor::Centre);
    UI::InitCloseButton(panel, m_close);
    // Track looks at the button's release first, so one left over from an earlier use would close
    // the dialog at once.
    m_close.ResetInput();
    m_close.Open(this);

    m_title.Init(Fonts::Large, GameStrings::GetInstance()->Get(L"ChooseTheme"), kTitleColour, VB::pMenuVB);
    m_title.layout.size = {panel.size.x, kTitleHeight};
    Place(m_title, Anchor::Top, panel, Anchor::Top, {0, kTitleDrop});

    m_items.RemoveAll();
    for (int i = 0; i < kTiles; ++i) {
        Item& item = m_items.Push();
        item.theme = kTileThemes[i];
        item.pressed = false;
        item.tile.SetVertexBuffer(VB::pMenuVB);
        item.tile.SetShader(Shader::Texture);
        item.tile.SetAnimation(themes);
        // The frame goes by the tile's place and not by its theme: the top tile shows frame 1 and
        // stands for theme 4. A change to kTileThemes therefore needs the picture's frames in the
        // same order.
        item.tile.SetFrame(kFirstTileFrame + i);
        item.tile.SetColor(0xff000000);
        Shape(item.tile, Anchor::Centre, {static_cast<float>(themes.width), h});
        // With tiles 100 units high, their tops lie 100, 216 and 332 units below the panel's top,
        // and so on.
        Place(item.tile, Anchor::Top, panel, Anchor::Top, {0, kFirstTile + (h + kTileGap) * static_cast<float>(i)});
        if (item.theme == ::GetState().GetUserData().theme) {
            // Copying the whole tile gives the ring its picture, size and place, so the frame is
            // all that is left to change.
            m_highlight = item.tile;
            m_highlight.SetFrame(kHighlightFrame);
        }
    }
    m_state = Opening;
    m_timer = 0;
    m_chosen = -1;
    Sound::PostEvent(Sfx::DialogOpen);
}

void ThemeUI::Close() {
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
}

int ThemeUI::ProcessMessage(InputMessage const& msg) {
    // Touches arrive in screen coordinates, while the tiles are laid out in the UI camera's world.
    const Vec3 p = gUICam.ScreenToWorld(static_cast<float>(msg.x), static_cast<float>(msg.y));
    return Track(msg.type, p, IsAnyFingerDown());
}

int ThemeUI::Track(int type, Vec3 const& p, bool anyFingerDown) {
    // The button keeps its own release, so this is polled on whatever message comes, ahead of the
    // tiles. A return of 1 means the message was used, 0 that it was not.
    if (m_close.GetButtonReleased()) {
        m_close.ResetInput();
        m_state = Closing;
        m_timer = 0;
        return 1;
    }
    for (Item& item : m_items) {
        const bool inside = item.tile.layout.GetTransformed().Contains(p);
        // A choice needs the press and the release in the same tile. Sliding from one tile to
        // another chooses neither, because the second was never pressed.
        if (item.pressed && type == InputMessage::TouchReleased && inside) {
            Choose(item);
            return 1;
        }
        if (!item.pressed && type == InputMessage::TouchPressed && inside) {
            item.pressed = true;
            return 1;
        }
    }
    // A release outside the pressed tile ends here. Without this the tile would stay drawn as
    // pressed, and a later release over it would count as a choice. While another finger is down
    // the press is kept.
    if (!anyFingerDown)
        for (Item& item : m_items)
            item.pressed = false;
    return 0;
}

void ThemeUI::Choose(Item& item) {
    item.pressed = false;
    m_chosen = item.theme;
    m_state = Switching;
    m_timer = 0;
    // Opened on the bar or the root and not on this dialog, because the dialog closes while the
    // transition still has to uncover the view.
    m_transition.Open(UI::pScreenBar ? UI::pScreenBar->BarElement() : GetRoot());
    m_highlight = item.tile;
    m_highlight.SetFrame(kHighlightFrame);
    Analytics::Event e = CreateEvent("ThemeSelected", kSelectedEvents);
    e.AddParam("NewTheme", Theme::GetName(m_chosen));
    Analytics::LogEvent(e);
    const int chosen = m_chosen;
    // The choice is stored at once, ahead of the pictures, which change when the view is covered.
    // The lambda holds a copy of the number and does not depend on this object.
    ChangeUser([chosen](UserData& user) { user.theme = chosen; });
}

void ThemeUI::Simulate(float dt) {
    m_timer += dt;
    if (m_state == Opening && m_timer >= UI::kOpenSeconds) {
        m_state = Ready;
        m_timer = 0;
    } else if (m_state == Switching && m_timer > 0 && m_transition.IsCovered()) {
        // Loading is synchronous and replaces the pictures on view, so it waits for the cover.
        // Choosing the theme already loaded passes through here too, and LoadTheme returns at
        // once.
        Theme::LoadTheme(m_chosen);
        Close();
    } else if (m_state == Closing && m_timer >= UI::kCloseSeconds) {
        Close();
    }
}

void ThemeUI::Render(Renderer& renderer) {
    Layout& panel = GetLayout();
    if (m_state == Opening)
        UI::AnimDialogLayout(true, m_timer, panel);
    else if (m_state == Closing)
        UI::AnimDialogLayout(false, m_timer, panel);
    // The shade follows the panel's opacity, so the dimming comes and goes with the dialog.
    m_veil.Render(renderer, Veil::kPopupShade * panel.GetOpacity());
    m_box.Render(renderer);
    m_title.Render(renderer);
    for (Item& item : m_items) {
        // Set for each tile on every draw, so a tile let go returns to its place without further
        // code.
        item.tile.layout.offset = Vec3{0, item.pressed ? kPressedDrop : 0, 0};
        item.tile.Render(renderer);
    }
    m_highlight.Render(renderer);
}
