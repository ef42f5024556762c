/*
 * Runs a push button whose box, pictures and texts have layouts that point to the button's own
 * layout as their parent. Those pointers have to be set again whenever the button is copied or a
 * piece list grows, which AdoptPieces does. Touch messages set the held flag and the reported
 * type, Simulate advances the press or release motion by that flag, and RenderPass draws the
 * pieces in successive passes. During a pass the button's layout is swapped for the moved one and
 * put back afterwards.
 */
#include "render/ui/Button.h"

#include "core/math/Camera.h"
#include "core/math/Parametric.h"
#include "core/sound/Sound.h"
#include "core/sound/SoundIds.h"
#include "render/device/Graphics.h"
#include "render/model/ImageMakers.h"

namespace {

enum Pass : int { Start = 0, Box = 1, Images = 2, Texts = 3, Done = 4 };

Vec2 FrameSize(AnimationData const& anim) {
    return Vec2{static_cast<float>(anim.width), static_cast<float>(anim.height)};
}

// Pieces sink by the press depth while held and come back up when let go.
void StockMotions(Motion& press, Motion& release) {
    const Parametric linear;
    const Range<float> window{0, Button::kPressSeconds};
    const Vec3 down{0, Button::kPressDepth, 0};
    press.Reset();
    press.SetPos(Vec3{}, down, linear, window);
    release.Reset();
    release.SetPos(down, Vec3{}, linear, window);
    // Puts the release far beyond its 0.02 second window, so that a new button rests in place
    // instead of rising from the pressed depth.
    release.SetTime(1);
}

} // namespace

Button::Button() = default;

Button::Button(Button const& other) : UIElement(other) {
    *this = other;
}

Button& Button::operator=(Button const& other) {
    if (this == &other)
        return *this;
    UIElement::operator=(other);
    m_type = other.m_type;
    m_vb = other.m_vb;
    m_box = other.m_box;
    m_images = other.m_images;
    m_texts = other.m_texts;
    m_press = other.m_press;
    m_release = other.m_release;
    m_extraInput = other.m_extraInput;
    m_pressed = other.m_pressed;
    m_time = other.m_time;
    m_downFrame = other.m_downFrame;
    m_frame = other.m_frame;
    m_held = other.m_held;
    m_sound = other.m_sound;
    // Has to follow the copies above, which bring in the pieces. m_drawn is not copied, since the
    // Start pass works it out for each draw.
    AdoptPieces();
    return *this;
}

// Copied pieces still hang on the other button's layout.
void Button::AdoptPieces() {
    m_box.layout.parent = &GetLayout();
    for (UIBit<Sprite>& image : m_images)
        image.layout.parent = &GetLayout();
    for (UIBit<TextBox>& text : m_texts)
        text.layout.parent = &GetLayout();
}

void Button::Initialize(VertexBuffer* vb, ButtonType type) {
    const AnimationData box = GetAnimResource(kBoxAnimation);
    // Needed before SetBox, which hands m_vb to the box.
    m_vb = vb;
    GetLayout() = Layout(QEL::Transform(), Anchor::Centre, FrameSize(box));
    SetBox(box, kBoxCorner, kBoxBorder);
    m_box.layout = GetLayout();
    m_box.layout.parent = &GetLayout();
    PlaceAtAnchor(m_box.layout);
    m_images.RemoveAll();
    m_texts.RemoveAll();
    // Replaces motions given through SetMotion, so those have to be set after Initialize.
    StockMotions(m_press, m_release);
    m_extraInput = Vec2{};
    m_sound = true;
    m_type = type;
    m_pressed = 0;
    m_held = false;
    m_time = 0;
    m_downFrame = 0;
    m_frame = 0;
}

void Button::Initialize(VertexBuffer* vb, AnimationData const& image, Vec3 const& pos, ButtonType type) {
    // This call is virtual, so a derived class's override of the plain Initialize runs here as
    // well.
    Initialize(vb, type);
    SetSize(FrameSize(image));
    SetPos(pos);
    AddImage(image, 0, 1, Vec3{}, Anchor::Centre);
    // Comes after Initialize, whose SetBox turns the texture shader on. A later SetBox would show
    // the box again.
    m_box.SetShader(Shader::None);
}

void Button::SetBox(AnimationData const& anim, Vec2 const& corner, float border) {
    m_box.Initialize(m_vb, anim, corner, border);
    m_box.SetShader(Shader::Texture);
}

void Button::PlaceAtAnchor(Layout& piece) const {
    // The piece's origin serves twice, as the point on the button and as the point of the piece
    // laid there: a piece with origin {0.5, 1} has the middle of that edge on the middle of the
    // button's same edge.
    piece.SetPos(GetLayout().GetLocal(piece.origin), piece.origin);
}

void Button::PlacePieces() {
    // The box takes over the button's origin and size and so covers it entirely. Pictures and
    // texts keep their own size and are only anchored anew.
    m_box.layout.origin = GetLayout().origin;
    m_box.layout.size = GetLayout().size;
    PlaceAtAnchor(m_box.layout);
    for (UIBit<Sprite>& image : m_images)
        PlaceAtAnchor(image.layout);
    for (UIBit<TextBox>& text : m_texts)
        PlaceAtAnchor(text.layout);
}

void Button::AddImage(AnimationData const& anim, float /*unused*/, float scale, Vec3 const& offset,
                      Vec2 const& anchor) {
    UIBit<Sprite>& image = m_images.Push();
    image.SetVertexBuffer(m_vb);
    image.SetAnimation(anim);
    image.SetShader(anim.texture ? Shader::Texture : Shader::Colour);
    image.SetScale(Vec2{scale, scale});
    image.layout = Layout(QEL::Transform(), anchor, FrameSize(anim));
    image.layout.parent = &GetLayout();
    image.layout.offset = offset;
    PlaceAtAnchor(image.layout);
    AdoptPieces(); // the list may have moved
}

void Button::AddText(Font* font, wchar_t const* text, unsigned color, float /*unused*/, float scale, Vec3 const& offset,
                     Vec2 const& anchor) {
    UIBit<TextBox>& label = m_texts.Push();
    label.Initialize(m_vb, font, TextFormat::Label);
    label.SetShader(Shader::Text);
    label.SetText(text);
    label.SetColor(color);
    label.SetScale(Vec2{scale, scale});
    // The size is that of the text as given now, so SetText has to come first.
    label.layout = Layout(QEL::Transform(), anchor, label.GetTextSize());
    label.layout.parent = &GetLayout();
    label.layout.offset = offset;
    PlaceAtAnchor(label.layout);
    AdoptPieces();
}

void Button::RemoveImage(int i) {
    if (i >= 0 && i < m_images.Count())
        m_images.Remove(i);
}

void Button::SetText(int i, wchar_t const* text) {
    // The layout keeps the size measured in AddText, and the Label format centres the new text in
    // it: a text 100 wide in a layout 60 wide starts at (60 - 100) / 2 = -20 and sticks out 20 on
    // both sides.
    if (i >= 0 && i < m_texts.Count())
        m_texts[i].SetText(text);
}

void Button::SetAnimation(int i, AnimationData const& anim) {
    if (i >= 0 && i < m_images.Count())
        m_images[i].SetAnimation(anim);
}

void Button::SetOrigin(Vec2 const& origin) {
    GetLayout().origin = origin;
    PlacePieces();
}

void Button::SetSize(Vec2 const& size) {
    GetLayout().size = size;
    PlacePieces();
}

void Button::SetTransform(QEL::Transform const& transform, Vec2 const& anchor) {
    // The whole transform goes in first; SetPos then moves the button so that the anchor, not
    // necessarily the origin, lies at the transform's translation.
    GetLayout().transform = transform;
    GetLayout().SetPos(transform.GetTranslation(), anchor);
}

void Button::SetMotion(Motion const& press, Motion const& release) {
    m_press = press;
    m_release = release;
}

bool Button::Contains(int x, int y) const {
    const Vec3 w = gUICam.ScreenToWorld(static_cast<float>(x), static_cast<float>(y));
    Layout const& l = GetLayout();
    Vec3 corner = l.GetLocal(Vec2{0, 0});
    l.transform.TransformPos(corner);
    // A 240 by 80 button centred on 0, 0 with an extra size of {20, 10} is hit for x from -130 up
    // to 130 and y from -45 up to 45. The upper ends are excluded, so of two buttons that touch
    // only one is hit.
    corner = corner - Vec3{m_extraInput.x / 2, m_extraInput.y / 2, 0};
    return corner.x <= w.x && w.x < corner.x + l.size.x + m_extraInput.x && corner.y <= w.y &&
           w.y < corner.y + l.size.y + m_extraInput.y;
}

void Button::ResetInput() {
    // GetButtonReleased goes on reporting a click until this clears it, so a screen calls it once
    // it has acted on the click.
    m_pressed = 0;
    m_held = false;
}

void Button::ShowFrame(int frame, bool allImages) {
    m_box.SetFrame(frame);
    for (int i = 0; i < m_images.Count() && (allImages || i == 0); ++i)
        m_images[i].SetFrame(frame);
}

int Button::ProcessMessage(InputMessage const& msg) {
    // Only a button that was pressed inside reacts to a release. Inside, m_pressed is kept and
    // clearing m_held makes GetButtonReleased report it; outside, it is cleared and there is no
    // click.
    if (m_held && msg.type == InputMessage::TouchReleased) {
        ShowFrame(m_frame, false);
        m_held = false;
        if (!Contains(msg.x, msg.y))
            m_pressed = 0;
        else if (m_sound)
            Sound::PostEvent(Sfx::ButtonClick);
        return 0;
    }
    if (msg.type == InputMessage::TouchPressed) {
        if (Contains(msg.x, msg.y)) {
            m_held = true;
            ShowFrame(m_downFrame, false);
            // A type of 0 would look the same as no press, so buttons that are polled need another
            // value.
            m_pressed = m_type;
        }
        return 0;
    }
    // A result of 1 swallows the message; presses and the release that ends a hold return 0 above.
    return m_held ? 1 : 0;
}

void Button::Simulate(float dt) {
    m_time += dt;
    // The motion not in use is held at time 0, so that it plays from its beginning when the held
    // state changes.
    if (m_held) {
        m_press.AddTime(dt);
        m_release.SetTime(0);
    } else {
        m_press.SetTime(0);
        m_release.AddTime(dt);
    }
}

int Button::RenderPass(int pass, Renderer& renderer) {
    if (UIBitDetail::IsInvisible(GetLayout().GetOpacity()))
        return 1;
    if (pass >= Done)
        return 1;
    m_box.SetFrame(m_frame);
    // For the pass the button stands where the press animation has moved it, in world terms, so that the pieces
    // hanging on its layout follow it once. Nothing moves between the passes of one draw, which begin with
    // the first: that is where the place is worked out, and the others take it.
    const Layout saved = GetLayout();
    // Passes have to begin with Start: a later pass alone would draw with the place left from the
    // draw before.
    if (pass == Start) {
        m_drawn = Layout(saved.GetTransform((m_held ? m_press : m_release).Interpolate()), saved.origin, saved.size);
        // The new layout is built from transform, origin and size only, so the opacity is carried
        // over separately.
        m_drawn.opacity = saved.GetOpacity();
    }
    GetLayout() = m_drawn;
    switch (pass) {
    case Box: m_box.Render(renderer); break;
    case Images:
        for (UIBit<Sprite>& image : m_images) {
            image.SetFrame(m_frame);
            image.Render(renderer);
        }
        break;
    case Texts:
        for (UIBit<TextBox>& text : m_texts)
            text.Render(renderer);
        break;
    default: break;
    }
    // Without this the next Start pass would add the press offset to a layout already moved, and
    // Contains would test the moved rectangle.
    GetLayout() = saved;
    return 0;
}
