// The push button: a nine-slice box, pictures and texts placed on the button's rectangle, a short press
// animation and a click.
//
//     UIBit<Button> m_ok;
//     m_ok.Initialize(VB::pMenuVB, kOkButton);                      // the stock box, sized to its picture
//     m_ok.SetSize({240, 80});
//     m_ok.AddText(GetFontResource(Fonts::Medium), Strings("Ok"), Palette::White);
//     Place(m_ok, Anchor::Bottom, m_box, Anchor::Bottom, {0, -30}); // UIPlace.h
//     ...
//     m_ok.ResetInput();  m_ok.Open(this);                          // when the screen opens
//     if (m_ok.GetButtonReleased() == kOkButton) { m_ok.ResetInput(); ... }   // in Simulate
//
// A press inside arms the button and reports its type at once (`GetButtonPressed`); a release inside reports it
// as released and clicks; a release outside disarms it. The button never takes the input focus, but while it is
// held it swallows moves and keys so that nothing behind it reacts. Every piece's layout hangs on the button's
// layout, so pieces follow the button and the press animation moves them all.
//
// Ownership: the vertex buffer and fonts are borrowed; the pieces are values. Thread: main thread. Failure: a
// missing picture draws an empty box; nothing is reported.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Motion.h"
#include "render/draw/Box9.h"
#include "render/draw/Sprite.h"
#include "render/text/TextBox.h"
#include "render/ui/Layout.h"
#include "render/ui/UIBit.h"
#include "render/ui/UIElement.h"

class Font;
class VertexBuffer;

// The value a button reports when pressed; each screen numbers its own buttons.
using ButtonType = int;

class Button : public UIElement {
public:
    static constexpr char kBoxAnimation[] = "button_box2";
    static constexpr Vec2 kBoxCorner{16, 16};
    static constexpr float kBoxBorder = 8;
    static constexpr float kPressDepth = 8; // how far the pieces sink while held
    static constexpr float kPressSeconds = 0.02f;

    Button();
    Button(Button const& other);
    Button& operator=(Button const& other);
    ~Button() override = default;

    // A box button the size of the stock box picture, centred on its position.
    virtual void Initialize(VertexBuffer* vb, ButtonType type);
    // A picture button: no box drawn, the picture fills the button.
    virtual void Initialize(VertexBuffer* vb, AnimationData const& image, Vec3 const& pos, ButtonType type);

    // Pieces: their anchor point lies on the same fractional point of the button, moved by offset.
    void AddImage(AnimationData const& anim, float unused = 0, float scale = 1, Vec3 const& offset = {},
                  Vec2 const& anchor = Anchor::Centre);
    void AddText(Font* font, wchar_t const* text, unsigned color, float unused = 0, float scale = 1,
                 Vec3 const& offset = {}, Vec2 const& anchor = Anchor::Centre);
    void RemoveImage(int i);
    void SetText(int i, wchar_t const* text);
    void SetAnimation(int i, AnimationData const& anim);
    /// Gives the box another picture; where the box stands is left as it is.
    void SetBox(AnimationData const& anim, Vec2 const& corner, float border);
    int GetImageCount() const { return m_images.Count(); }
    int GetTextCount() const { return m_texts.Count(); }
    UIBit<Sprite>& GetImage(int i) { return m_images[i]; }
    UIBit<TextBox>& GetText(int i) { return m_texts[i]; }
    UIBit<Box9>& GetBox() { return m_box; }

    // Placement; origin and size re-place every piece at its anchor.
    void SetOrigin(Vec2 const& origin);
    void SetSize(Vec2 const& size);
    void SetPos(Vec3 const& pos) { GetLayout().transform.SetTranslation(pos); }
    void SetPos(Vec3 const& pos, Vec2 const& anchor) { GetLayout().SetPos(pos, anchor); }
    void SetTransform(QEL::Transform const& transform) { GetLayout().transform = transform; }
    void SetTransform(QEL::Transform const& transform, Vec2 const& anchor);
    QEL::Transform const& GetTransform() const { return GetLayout().transform; }
    void SetOpacity(float opacity) { GetLayout().opacity = opacity; }
    float GetOpacity() const { return GetLayout().opacity; }
    void SetFrame(int frame) { m_frame = frame; }
    int GetFrame() const { return m_frame; }
    void SetDownFrame(int frame) { m_downFrame = frame; }
    void EnableSound(bool on) { m_sound = on; }
    // Widens the hit rectangle, half on each side.
    void SetExtraInputSize(Vec2 const& extra) { m_extraInput = extra; }
    void SetMotion(Motion const& press, Motion const& release);

    // Input; x, y in screen pixels.
    bool Contains(int x, int y) const;
    bool HasFocus() const { return m_held; }
    ButtonType GetButtonType() const { return m_type; }
    ButtonType GetButtonPressed() const { return m_pressed; }
    // The type once a press inside has been released inside; 0 before and while held.
    ButtonType GetButtonReleased() const { return m_held ? 0 : m_pressed; }
    void ResetInput();
    void SetButtonPressed(ButtonType pressed) { m_pressed = pressed; }

    int ProcessMessage(InputMessage const& msg) override;
    void Simulate(float dt) override;
    void Frame() override {}
    // Pass 1 the box, pass 2 the pictures, pass 3 the texts.
    int RenderPass(int pass, Renderer& renderer) override;

private:
    // Puts a piece's anchor point on the same fractional point of the button.
    void PlaceAtAnchor(Layout& piece) const;
    void PlacePieces();
    void ShowFrame(int frame, bool allImages);
    void AdoptPieces();

    ButtonType m_type = 0;
    VertexBuffer* m_vb = nullptr;
    UIBit<Box9> m_box;
    QEL::Array<UIBit<Sprite>> m_images;
    QEL::Array<UIBit<TextBox>> m_texts;
    Motion m_press;
    Motion m_release;
    // Where the button stands for the passes of the draw under way.
    Layout m_drawn;
    Vec2 m_extraInput;
    ButtonType m_pressed = 0;
    float m_time = 0;
    int m_downFrame = 0;
    int m_frame = 0;
    bool m_held = false;
    bool m_sound = true;
};
