/*
 * Builds a dialog box from a frame, two texts and pictures, all placed through parent pointers
 * into the box itself. InitArea makes the frame and the text area, SetText then measures both
 * texts and stacks them in that area, and AddImage places pictures against the box's current size.
 * Because the parents are addresses inside the object, copying has to point them at the new box.
 */
#include "render/ui/PopupBox.h"

#include "render/device/Graphics.h"
#include "render/device/VertexBuffer.h"
#include "render/text/FontMaker.h"
#include "render/ui/Dialog.h"
#include "render/ui/Fonts.h"
#include "render/ui/Palette.h"

namespace {

constexpr float kTextMargin = 24; // the text area is this much narrower than the box
constexpr float kTextDrop = 4;    // and sits this much below its centre
constexpr Vec2 kSmallContent{536, 94};
constexpr float kSmallDrop = 2;
constexpr unsigned kNoColour = 0xFFFFFFFF;

void InitText(UIBit<TextBox>& text, char const* font, Vec2 const& size) {
    text.Initialize(VB::pGameVB, GetFontResource(font), TextFormat::Paragraph);
    text.SetShader(Shader::Text);
    text.SetSize(size);
}

// Colours the first occurrence of mark in the text.
void Mark(TextBox& text, CString<wchar_t> const& mark, unsigned color) {
    if (mark.IsEmpty())
        return;
    // The character index found here is used directly as the first slot to colour.
    const int at = text.GetText().IndexOf(0, mark.Str());
    if (at >= 0)
        text.SetSlotColor(at, mark.Length(), color);
}

} // namespace

PopupBox::PopupBox(PopupBox const& other) : RenderNode(other) {
    *this = other;
}

// The member copies still carry parent pointers into the other box, which may be gone before this
// one; Adopt redirects them.
PopupBox& PopupBox::operator=(PopupBox const& other) {
    if (this == &other)
        return *this;
    m_layout = other.m_layout;
    m_content = other.m_content;
    m_frame = other.m_frame;
    m_title = other.m_title;
    m_message = other.m_message;
    m_images = other.m_images;
    // The copy's pieces hang on the copy; its texts keep hanging on the text area.
    const bool textsOnContent = other.m_title.layout.parent == &other.m_content;
    Adopt(&other.m_layout);
    // This has to follow Adopt, which hangs both texts on the box's layout.
    if (textsOnContent) {
        m_title.layout.parent = &m_content;
        m_message.layout.parent = &m_content;
    }
    return *this;
}

void PopupBox::AdoptImages() {
    for (UIBit<Sprite>& image : m_images)
        image.layout.parent = &m_layout;
}

void PopupBox::Adopt(Layout const* from) {
    m_frame.layout.parent = &m_layout;
    m_title.layout.parent = &m_layout;
    m_message.layout.parent = &m_layout;
    AdoptImages();
    // A text area that hangs on some other layout keeps its parent.
    if (m_content.parent == from)
        m_content.parent = &m_layout;
}

void PopupBox::InitArea(Vec2 const& size, Vec2 const& content, float drop) {
    // Pictures are dropped here, so AddImage belongs after InitBox or InitSmall.
    m_images.RemoveAll();
    m_layout = Layout(QEL::Transform(), Anchor::Centre, size);
    UI::InitDialogBox9(VB::pGameVB, m_frame);
    // The frame has its own copy of the size: changing m_layout.size later does not resize it.
    m_frame.layout = Layout(QEL::Transform(), Anchor::Centre, size);
    m_frame.layout.parent = &m_layout;
    InitTexts(content);
    m_title.SetColor(Palette::DialogText);
    m_message.SetColor(Palette::DialogText);
    m_content = Layout(QEL::Transform(), Anchor::Centre, content);
    m_content.parent = &m_layout;
    // y grows downwards, so a positive drop lowers the text area.
    m_content.SetPos(m_layout.GetLocal(Anchor::Centre) + Vec3{0, drop, 0}, Anchor::Centre);
}

void PopupBox::InitBox(Vec2 const& size) {
    // A box of {512, 220} gets a text area of {488, 220}, centred 4 below the box's centre.
    InitArea(size, Vec2{size.x - kTextMargin, size.y}, kTextDrop);
}

void PopupBox::InitSmall(CString<wchar_t> const& text) {
    InitArea(kSmallSize, kSmallContent, kSmallDrop);
    SetText(text);
}

void PopupBox::InitTexts(Vec2 const& size) {
    InitText(m_title, Fonts::Medium, size);
    m_title.SetTrackingV(kTitleLineGap);
    InitText(m_message, Fonts::Small, size);
}

void PopupBox::SetText(CString<wchar_t> const& title, CString<wchar_t> const& titleMark, unsigned colorA,
                       CString<wchar_t> const& message, CString<wchar_t> const& messageMark, unsigned colorB) {
    // The previous call narrowed the layouts to the height of its own texts, so both texts get the
    // full area again before they are measured.
    InitTexts(m_content.size);
    m_title.SetText(title);
    m_message.SetText(message);
    // Marks are searched for in the stored text, so both texts must be set before this.
    Mark(m_title, titleMark, colorA);
    Mark(m_message, messageMark, colorB);

    // Both texts span the height of the two together and are centred in it, so that moving the title up by
    // half the message and the message down by half the title stacks them, centred as a pair.
    const float c = m_title.GetTextSize().y;
    const float d = m_message.GetTextSize().y;
    // With a title 64 high and a message 52 high the span is 116. The title moves up 26 and covers
    // -58 to 6, the message moves down 32 and covers 6 to 58, so they meet without a gap.
    const Vec2 span{m_content.size.x, c + d};
    const Vec3 left = m_content.GetLocal(Anchor::Left);
    for (UIBit<TextBox>* text : {&m_title, &m_message}) {
        text->layout.size = span;
        text->layout.origin = Anchor::Centre;
        text->layout.parent = &m_content;
    }
    // SetPos works from the size and origin, so it must come after the loop has set them.
    m_title.layout.SetPos(left + Vec3{0, -d / 2, 0}, Anchor::Left);
    m_message.layout.SetPos(left + Vec3{0, c / 2, 0}, Anchor::Left);
}

void PopupBox::SetText(CString<wchar_t> const& title, CString<wchar_t> const& message) {
    SetText(title, L"", kNoColour, message, L"", kNoColour);
}

void PopupBox::SetText(CString<wchar_t> const& text) {
    SetText(text, L"", kNoColour, L"", L"", kNoColour);
}

void PopupBox::AddImage(AnimationData const& anim, Vec3 const& offset, Vec2 const& anchor, Vec2 const& origin) {
    UIBit<Sprite>& image = m_images.Push();
    image.SetVertexBuffer(VB::pGameVB);
    image.SetAnimation(anim);
    image.SetShader(Shader::Texture);
    image.layout =
        Layout(QEL::Transform(), origin, Vec2{static_cast<float>(anim.width), static_cast<float>(anim.height)});
    image.layout.parent = &m_layout;
    // In a box 360 high, Anchor::Bottom with an offset of -40 puts the picture's origin point 180
    // - 40 = 140 below the centre.
    image.layout.SetPos(m_layout.GetLocal(anchor) + offset, origin);
    AdoptImages(); // the list may have moved
}

void PopupBox::Render(Renderer& renderer) {
    // Drawn back to front: the frame lies under the texts, and pictures cover both.
    m_frame.Render(renderer);
    m_title.Render(renderer);
    m_message.Render(renderer);
    for (UIBit<Sprite>& image : m_images)
        image.Render(renderer);
}
