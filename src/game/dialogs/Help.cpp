/*
 * Shows a dialog of help pages that are swiped sideways, with a row of dots for the position. Open
 * lays the dialog out and starts the opening; Exit starts the closing, and Simulate calls Close
 * when its time is up. The scroller's position decides both where the pages are drawn and which
 * one is current. Pages are clipped to the dialog by depth: invisible masks are drawn on both
 * sides first, and the pages are tested against them.
 */
#include "game/dialogs/Help.h"

#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "game/data/GameStrings.h"
#include "game/dialogs/Touch.h"
#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/Renderer.h"
#include "render/model/ImageMakers.h"
#include "render/ui/Dialog.h"
#include "render/ui/Fonts.h"
#include "render/ui/UIPlace.h"
#include "render/ui/ViewArea.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Vec3 kPlace{0, -16, 0};
constexpr unsigned kTitleColour = 0xFF663727;
constexpr float kTitleDrop = 26;
constexpr float kPageGap = 32;
constexpr float kPageDrop = 8;
constexpr float kDotGap = 8;
constexpr float kDotRise = 32;
constexpr float kMaskInset = 13; // the pages show up to this far inside the dialog's frame
constexpr float kMaskDepth = -1; // nearer than the pages
constexpr float kSnapRate = 10;
constexpr float kVeilShade = 0.7f;

} // namespace

void Help::SetPanels(int first, int count) {
    const AnimationData pages = GetAnimResource("help");
    const AnimationData dots = GetAnimResource("scroll_pip");
    // The distance between the centres of neighbouring pages; GetCurrentPage divides by it.
    m_pitch = float(pages.width) + kPageGap;
    m_pages.RemoveAll();
    for (int i = 0; i < count; ++i) {
        Panel& p = m_pages.Push();
        p.page.SetVertexBuffer(VB::pGameVB);
        p.page.SetAnimation(pages);
        p.page.SetFrame(first + i);
        p.page.SetShader(Shader::Texture);
        p.page.SetOrigin(Anchor::Centre);
        p.page.SetColor(0xFFFFFFFF);
        p.dot.SetVertexBuffer(VB::pGameVB);
        p.dot.SetAnimation(dots);
        p.dot.SetShader(Shader::Texture);
        p.dot.SetOrigin(Anchor::Centre);
        p.dot.SetColor(0xFFFFFFFF);
        p.pos = GetLayout().GetLocal(Anchor::Centre) + Vec3{float(i) * m_pitch, kPageDrop, 0};
    }
    // The last page's position is the far end of the scroll range, which is empty without pages.
    const float last = m_pages.IsEmpty() ? 0 : m_pages.Last().pos.x;
    m_scroller.Initialize(0, last, 6000, 2, 30);
}

void Help::Open(UIElement* parent) {
    UIElement::Open(parent);
    TakeInputFocus(m_savedFocus);
    Layout& dialog = GetLayout();
    // Set before the parts below, which are placed against it.
    dialog = Layout(QEL::Transform(), Anchor::Centre, kSize);
    dialog.transform.SetTranslation(kPlace);
    m_veil.Init();
    m_box.InitBox(kSize);
    m_box.layout = Layout(QEL::Transform(), Anchor::Centre, kSize);
    m_box.layout.parent = &dialog;
    m_content = Layout(QEL::Transform(), Anchor::Centre, kSize);
    Place(m_content, Anchor::TopLeft, dialog, Anchor::TopLeft);
    m_title.Init(Fonts::Large, GameStrings::GetInstance()->Get(L"HelpTitle"), kTitleColour);
    Place(m_title, Anchor::Top, dialog, Anchor::Top, {0, kTitleDrop});
    UI::InitCloseButton(dialog, m_close);
    m_close.ResetInput();
    m_close.Open(this);
    for (Sprite& mask : m_masks) {
        mask.SetVertexBuffer(VB::pGameVB);
        mask.SetShader(Shader::Colour);
        mask.SetColor(0xFF000000);
        // Opacity 0 keeps the masks out of sight; they are drawn for the depth they write.
        mask.SetOpacity(0);
    }
    m_state = Opening;
    m_timer = 0;
    Sound::PostEvent(Sfx::DialogOpen);
}

void Help::Close() {
    RestoreInputFocus(m_savedFocus);
    UIElement::Close();
    m_state = Closed;
}

void Help::Exit(float delay) {
    m_state = Closing;
    // Closing time counts from 0, so a delay of 0.5 starts the timer at -0.5 and puts Close off by
    // half a second.
    m_timer = -delay;
}

int Help::ProcessMessage(InputMessage const& msg) {
    if (m_close.GetButtonReleased()) {
        // Resetting the release at once keeps it from starting the closing again on the next
        // message.
        m_close.ResetInput();
        Exit(0);
        return 1;
    }
    // A swipe starts only on the dialog, but may go on beyond it.
    if (msg.type != InputMessage::TouchPressed || Touches(GetLayout(), msg))
        ProcessScroller(msg, false, m_scroller);
    return 1;
}

int Help::GetCurrentPage() const {
    // Without pages the clamp below would get an upper bound of -1, and a zero pitch cannot be
    // divided by.
    if (m_pages.IsEmpty() || m_pitch <= 0)
        return 0;
    // Rounds to the nearest page: at 1.4 pitches floor(1.9) gives page 1, at 1.5 floor(2.0) gives
    // page 2. The clamp covers positions beyond either end.
    const int p = int(std::floor(m_scroller.GetPos() / m_pitch + 0.5f));
    return std::clamp(p, 0, m_pages.Count() - 1);
}

void Help::Simulate(float dt) {
    m_timer += dt;
    if (m_state == Opening && m_timer >= UI::kOpenSeconds) {
        m_state = Showing;
        m_timer = 0;
    }
    if (m_state == Closing && m_timer >= UI::kCloseSeconds) {
        Close();
        return;
    }
    // While the scroller has the focus there is no snapping, which would pull against the swipe.
    if (m_scroller.HasFocus()) {
        m_scroller.AddDelta();
        return;
    }
    const float pos = m_scroller.GetPos();
    // Covers the share kSnapRate * dt of the distance left to the nearest page, a sixth per step
    // at 60 steps a second, so the page slows down as it settles.
    m_scroller.SetPos(pos + (float(GetCurrentPage()) * m_pitch - pos) * kSnapRate * dt);
    // Speed left over from a swipe would carry the pages on against the snap.
    m_scroller.SetSpeed(0);
    m_scroller.Simulate(dt);
}

void Help::Render(Renderer& renderer) {
    Layout& dialog = GetLayout();
    // The animation works on the dialog's layout, so it comes before the opacity and the transform
    // are read from it.
    if (m_state == Opening)
        UI::AnimDialogLayout(true, m_timer, dialog);
    else if (m_state == Closing)
        UI::AnimDialogLayout(false, m_timer, dialog);
    const float opacity = dialog.GetOpacity();
    m_veil.Render(renderer, opacity * kVeilShade);
    m_box.Render(renderer);
    m_title.Render(renderer);
    const QEL::Transform world = dialog.GetTransform();
    // The masks must come before the pages, or there would be no depth to hide the parts outside
    // the frame. The box and the title are already drawn and so are not cut by them.
    RenderMasks(renderer, world);
    RenderPages(renderer, world, opacity);
    renderer.SetDepthTest(DT_OFF);
}

void Help::RenderMasks(Renderer& renderer, QEL::Transform const& world) {
    renderer.SetDepthTest(DT_TESTWRITE);
    const Vec3 centre = world.GetTranslation();
    const float half = kSize.x / 2 - kMaskInset;
    // The screen's edges relative to the dialog's centre, each one unit further out so that the
    // masks overlap the border.
    const float left = (gMinPos.x - centre.x) - 1;
    const float right = (gMaxPos.x - centre.x) + 1;
    // Each mask starts at the inset frame and reaches outwards. For a dialog 500 wide, half is
    // 237; with its centre 400 from the screen's left edge, left is -401 and the left mask 164
    // wide.
    const struct {
        Vec2 origin;
        float x;
        float width;
    } sides[2] = {{Anchor::Right, -half, -half - left}, {Anchor::Left, half, right - half}};
    for (int i = 0; i < 2; ++i) {
        Sprite& mask = m_masks[i];
        QEL::Transform t = world;
        Vec3 at{sides[i].x, 0, kMaskDepth};
        world.TransformPos(at);
        t.SetTranslation(at);
        mask.SetOrigin(sides[i].origin);
        // The width would be negative where the dialog reaches past the screen's edge.
        mask.SetSize({std::max(sides[i].width, 0.0f), kSize.y});
        mask.SetTransform(t);
        mask.Render(renderer);
    }
}

void Help::RenderPages(Renderer& renderer, QEL::Transform const& world, float opacity) {
    renderer.SetDepthTest(DT_TEST);
    const int current = GetCurrentPage();
    const int n = m_pages.Count();
    for (Panel& p : m_pages) {
        // The scroll offset is taken off in the dialog's own space, before its transform, so the
        // pages move along with the dialog's animation.
        Vec3 at = p.pos - Vec3{m_scroller.GetPos(), 0, 0};
        world.TransformPos(at);
        const Vec2 size{float(p.page.GetAnimation().width), float(p.page.GetAnimation().height)};
        // Skips only pages wholly off the screen to the left or right; those behind a mask are
        // left to the depth test.
        if (at.x + size.x / 2 < gMinPos.x || at.x - size.x / 2 > gMaxPos.x)
            continue;
        QEL::Transform t = world;
        t.SetTranslation(at);
        p.page.SetSize(size);
        p.page.SetTransform(t);
        p.page.SetOpacity(opacity);
        p.page.Render(renderer);
    }
    // The dots are not to be clipped by the masks, so they are drawn without the depth test.
    renderer.SetDepthTest(DT_OFF);
    for (int i = 0; i < n; ++i) {
        Sprite& dot = m_pages[i].dot;
        const Vec2 size{float(dot.GetAnimation().width), float(dot.GetAnimation().height)};
        // Centres the row: three dots stand at -1, 0 and 1 steps from the middle, two at -0.5 and
        // 0.5, a step being a dot's width plus the gap.
        Vec3 at = GetLayout().GetLocal(Anchor::Bottom) +
                  Vec3{(size.x + kDotGap) * (float(i) - float(n - 1) / 2), -kDotRise, 0};
        world.TransformPos(at);
        QEL::Transform t = world;
        t.SetTranslation(at);
        dot.SetFrame(i == current ? 1 : 0);
        dot.SetSize(size);
        dot.SetTransform(t);
        dot.SetOpacity(opacity);
        dot.Render(renderer);
    }
}
