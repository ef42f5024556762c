// The dialog box itself: the nine-slice frame, a title over a message centred together in the text area, and
// any extra pictures.
//
//     PopupBox box;
//     box.InitBox({528, 360});
//     box.SetText(Strings("OutOfCoinsTitle"), Strings("OutOfCoinsText"));
//     box.AddImage(GetAnimResource("icon_coin"), {0, -40, 0}, Anchor::Bottom, Anchor::Bottom);
//     box.GetLayout().transform.SetTranslation(ViewCentre());
//     box.Render(renderer);
//
// A popup copies a box into itself; screens that draw a dialog of their own hold a UIBit<PopupBox>, which places
// the box through its layout. Frame, texts and pictures hang on the box's layout.
//
// Ownership: fonts and buffers are borrowed (the game's stream buffer and text fonts). Thread: main thread.
// Failure: missing fonts or pictures draw nothing of that piece.
#pragma once

#include "core/containers/Array.h"
#include "core/text/CString.h"
#include "render/draw/Box9.h"
#include "render/draw/RenderNode.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/Layout.h"
#include "render/ui/UIBit.h"

class PopupBox : public RenderNode {
public:
    static constexpr Vec2 kSmallSize{544, 94};
    static constexpr float kTitleLineGap = 6; // extra room between the title's lines

    PopupBox() = default;
    PopupBox(PopupBox const& other);
    PopupBox& operator=(PopupBox const& other);
    ~PopupBox() override = default;

    // An empty box of that size: frame, dark-brown title and message without text, no pictures.
    void InitBox(Vec2 const& size);
    // A one-line notice box.
    void InitSmall(CString<wchar_t> const& text);
    // Title over message; the first occurrence of a non-empty mark is coloured in its text.
    void SetText(CString<wchar_t> const& title, CString<wchar_t> const& titleMark, unsigned colorA,
                 CString<wchar_t> const& message, CString<wchar_t> const& messageMark, unsigned colorB);
    void SetText(CString<wchar_t> const& title, CString<wchar_t> const& message);
    void SetText(CString<wchar_t> const& text);
    // A picture whose origin point lies on the box's anchor point moved by offset.
    void AddImage(AnimationData const& anim, Vec3 const& offset, Vec2 const& anchor, Vec2 const& origin);
    void SetColorA(unsigned color) { m_title.SetColor(color); }
    void SetColorB(unsigned color) { m_message.SetColor(color); }
    void SetOffsetA(Vec3 const& offset) { m_title.layout.offset = offset; }
    void SetOffsetB(Vec3 const& offset) { m_message.layout.offset = offset; }
    // Removes the pictures.
    void Initialize() { m_images.RemoveAll(); }

    // Frame, title, message, pictures.
    void Render(Renderer& renderer) override;

    Layout& GetLayout() { return m_layout; }
    Layout const& GetLayout() const { return m_layout; }
    Layout& GetContentLayout() { return m_content; }
    UIBit<Box9>& GetFrame() { return m_frame; }
    UIBit<TextBox>& GetTitle() { return m_title; }
    UIBit<TextBox>& GetMessage() { return m_message; }
    int GetImageCount() const { return m_images.Count(); }
    UIBit<Sprite>& GetImage(int i) { return m_images[i]; }

private:
    friend class Popup;
    void InitTexts(Vec2 const& size);
    void InitArea(Vec2 const& size, Vec2 const& content, float drop);
    // Hangs every piece on `layout`, the text area too when it hung on `from`.
    void Adopt(Layout const* from);
    void AdoptImages();

    Layout m_layout;
    Layout m_content;
    UIBit<Box9> m_frame;
    UIBit<TextBox> m_title;
    UIBit<TextBox> m_message;
    QEL::Array<UIBit<Sprite>> m_images;
};
