// A laid-out text drawn glyph by glyph: one textured quad per visible character, written on the CPU into a range of
// a shared stream vertex buffer and queued in the batching renderer with the font's texture.
//
//     TextBox label;
//     label.Initialize(VB::pGameVB, font, TextFormat::Label);
//     label.SetSize({300, 60});                 // the format box
//     label.SetText(L"Level 12");
//     label.SetColor(0xFFFFFFFF);
//     label.SetOrigin({0.5f, 0.5f});            // centred on its position
//     label.SetPos({0, -200, 0});
//     label.Render(renderer);
//
// Glyph slots override transform, offset or colour of single characters (dialogs colour a word inside a text).
// The box is usually drawn through UIBit<TextBox>, which sets transform, origin, size and opacity at every draw.
//
// Ownership: buffer and font are borrowed. Thread: main thread. Failure: without a font or buffer, with only white
// space, or when the stream buffer is full, nothing is drawn.
#pragma once

#include "core/containers/Array.h"
#include "core/math/Transform.h"
#include "render/device/VertexBuffer.h"
#include "render/draw/RenderNode.h"
#include "render/draw/Sprite.h"
#include "render/text/TextFormat.h"

class TextBox : public TextFormat, public RenderNode {
public:
    struct GlyphSlot {
        QEL::Transform transform; // its translation row is the slot's offset
        unsigned color = 0xFFFFFFFF;
        int index = 0;
    };

    TextBox() = default;
    TextBox(Font* font, unsigned format) : TextFormat(font, format) {}
    TextBox(Font* font, unsigned format, Vec2 const& size) : TextFormat(font, format, size) {}
    TextBox(TextBox const& other);
    TextBox& operator=(TextBox const& other);
    ~TextBox() override = default;

    // How screens set their texts up: buffer, font and format, shader state for text, empty text, no slots.
    void Initialize(VertexBuffer* vb, Font* font, unsigned format);

    void SetVertexBuffer(VertexBuffer* vb);
    void SetShader(int shader) { m_shader = shader; }
    int GetShader() const { return m_shader; }
    void SetColor(unsigned color) { m_color = color; }
    unsigned GetColor() const { return m_color; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    float GetOpacity() const { return m_opacity; }
    void SetTransform(QEL::Transform const& transform) { m_transform = transform; }
    QEL::Transform const& GetTransform() const { return m_transform; }
    void SetPos(Vec3 const& pos) { m_transform.SetTranslation(pos); }
    Vec3 GetPos() const { return m_transform.GetTranslation(); }
    void SetOrigin(Vec2 const& origin) { m_origin = origin; }
    Vec2 const& GetOrigin() const { return m_origin; }
    void SetScale(Vec2 const& scale) { m_scale = scale; }
    void SetCharScale(Vec2 const& scale) { m_charScale = scale; }
    void SetSnap(bool snap) { m_snap = snap; }
    bool GetSnap() const { return m_snap; }
    // The format box; lays out again when it changes.
    void SetSize(Vec2 const& size) { SetFormatSize(size); }

    void EnableTextRange(int first, int count) {
        m_rangeFirst = first;
        m_rangeCount = count;
    }
    void DisableTextRange() { EnableTextRange(-1, 0); }

    void SetSlotColor(int index, unsigned color) { SetSlotColor(index, 1, color); }
    void SetSlotColor(int index, int count, unsigned color);
    void SetSlotOffset(int index, Vec3 const& offset) { SetSlotOffset(index, 1, offset); }
    void SetSlotOffset(int index, int count, Vec3 const& offset);
    void SetSlotTransform(int index, QEL::Transform const& transform) { SetSlotTransform(index, 1, transform); }
    void SetSlotTransform(int index, int count, QEL::Transform const& transform);
    void ResetSlots();
    int GetSlotCount() const { return m_slots.Count(); }
    GlyphSlot const& GetSlot(int i) const { return m_slots[i]; }

    // World position of the centre of character index's glyph (char scale and slots left out).
    Vec3 GetGlyphPos(int index) const;
    void GetGlyphPosList(QEL::Array<Vec3>& positions) const;

    void Render(Renderer& renderer) override;

private:
    template <typename Change>
    void ChangeSlots(int index, int count, Change change);
    void AddSlots(int index, int count);
    void MapSlots();
    QEL::Transform PlacedTransform() const;
    bool IsVisible(int i) const;
    void WriteGlyph(Sprite::Vertex* quad, int i, QEL::Transform const& placed, unsigned color);

    VertexBuffer* m_vb = nullptr;
    VertexBufferMap m_map;
    QEL::Array<GlyphSlot> m_slots;
    QEL::Array<GlyphSlot*> m_slotMap;
    QEL::Transform m_transform;
    Vec2 m_origin;
    Vec2 m_scale{1, 1};
    Vec2 m_charScale{1, 1};
    int m_shader = 1;
    bool m_snap = true;
    int m_rangeFirst = -1;
    int m_rangeCount = -1;
    float m_opacity = 1;
    unsigned m_color = 0xFFFFFFFF;
};
