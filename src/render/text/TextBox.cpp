/*
 * Draws laid-out text as one textured quad per visible glyph, written into a mapped range of a
 * vertex buffer. Render counts the visible glyphs, sees that the range is large enough, and fills
 * it from each glyph, its pen position and an optional slot that gives one character its own
 * colour and transform. The slots live in m_slots; m_slotMap holds pointers into that array by
 * character index, so MapSlots must run again after the array has grown or been copied.
 */
#include "render/text/TextBox.h"

#include "render/device/Graphics.h"
#include "render/draw/Renderer.h"
#include "render/text/Font.h"

#include <algorithm>

namespace {

constexpr int kQuadVertices = 4;
constexpr int kQuadTriangles = 2;

bool IsBlank(wchar_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x3000;
}

} // namespace

// The mapped range and the slot map are left out on purpose: the copy maps a range of its own when
// first rendered, and copied slot pointers would lead into the other box's array.
TextBox::TextBox(TextBox const& other)
    : TextFormat(other),
      RenderNode(other),
      m_vb(other.m_vb),
      m_slots(other.m_slots),
      m_transform(other.m_transform),
      m_origin(other.m_origin),
      m_scale(other.m_scale),
      m_charScale(other.m_charScale),
      m_shader(other.m_shader),
      m_snap(other.m_snap),
      m_rangeFirst(other.m_rangeFirst),
      m_rangeCount(other.m_rangeCount),
      m_opacity(other.m_opacity),
      m_color(other.m_color) {}

TextBox& TextBox::operator=(TextBox const& other) {
    if (this == &other)
        return *this;
    TextFormat::operator=(other);
    m_map.Release(); // a mapped range is never shared
    m_vb = other.m_vb;
    m_slots = other.m_slots;
    // Its pointers refer to the slots just replaced; Render or the next slot change rebuilds it.
    m_slotMap.RemoveAll();
    m_transform = other.m_transform;
    m_origin = other.m_origin;
    m_scale = other.m_scale;
    m_charScale = other.m_charScale;
    m_shader = other.m_shader;
    m_snap = other.m_snap;
    m_rangeFirst = other.m_rangeFirst;
    m_rangeCount = other.m_rangeCount;
    m_opacity = other.m_opacity;
    m_color = other.m_color;
    return *this;
}

void TextBox::Initialize(VertexBuffer* vb, Font* font, unsigned format) {
    SetVertexBuffer(vb);
    m_shader = Shader::Texture;
    SetText(L"");
    SetFont(font);
    SetFormat(format);
    ResetSlots();
}

void TextBox::SetVertexBuffer(VertexBuffer* vb) {
    // The range was mapped from the old buffer, so it is given up before the buffer changes.
    m_map.Release();
    m_vb = vb;
}

void TextBox::MapSlots() {
    m_slotMap.RemoveAll();
    // The map must reach the highest slot index as well as the text's end, because slots may be
    // set for characters beyond the text.
    int entries = std::max(m_slots.Count(), GetLength());
    for (GlyphSlot const& slot : m_slots)
        entries = std::max(entries, slot.index + 1);
    m_slotMap.Push(nullptr, entries);
    for (GlyphSlot& slot : m_slots)
        if (slot.index >= 0)
            m_slotMap[slot.index] = &slot;
}

// Gives a slot to each index in the range that lacks one; with a slot at 2, the range 1 to 3 gains
// 1 and 3. A new slot takes the box colour of that moment.
void TextBox::AddSlots(int index, int count) {
    MapSlots();
    if (index + count > m_slotMap.Count())
        m_slotMap.Push(nullptr, index + count - m_slotMap.Count());
    // Pushing may move the array and leave the mapped pointers stale. Here they are only tested
    // for null, and the second MapSlots renews them before use.
    for (int i = index; i < index + count; ++i)
        if (!m_slotMap[i])
            m_slots.Push(GlyphSlot{QEL::Transform(), m_color, i});
    MapSlots();
}

// Shared by the slot setters. A negative index or an empty range is ignored; otherwise AddSlots
// guarantees that each pointer followed here is set.
template <typename Change>
void TextBox::ChangeSlots(int index, int count, Change change) {
    if (index < 0 || count <= 0)
        return;
    AddSlots(index, count);
    for (int i = index; i < index + count; ++i)
        change(*m_slotMap[i]);
}

void TextBox::SetSlotColor(int index, int count, unsigned color) {
    ChangeSlots(index, count, [color](GlyphSlot& slot) { slot.color = color; });
}

void TextBox::SetSlotOffset(int index, int count, Vec3 const& offset) {
    ChangeSlots(index, count, [&offset](GlyphSlot& slot) { slot.transform.SetTranslation(offset); });
}

void TextBox::SetSlotTransform(int index, int count, QEL::Transform const& transform) {
    ChangeSlots(index, count, [&transform](GlyphSlot& slot) { slot.transform = transform; });
}

void TextBox::ResetSlots() {
    m_slots.RemoveAll();
    m_slotMap.RemoveAll();
}

QEL::Transform TextBox::PlacedTransform() const {
    QEL::Transform placed = m_transform;
    placed.Scale(Vec3{m_scale.x, m_scale.y, 1});
    return placed;
}

// Gives the glyph's centre, without its slot's transform. The origin is a fraction of the format
// box: pen 10, offset 2, width 8, origin 0.5 and box width 100 give 10 + 2 + 4 - 50 = -34 before
// placing. The index must lie within the text.
Vec3 TextBox::GetGlyphPos(int index) const {
    _Glyph const& g = GetGlyph(GetText()[index]);
    Vec2 const& pen = GetPosition(index);
    Vec2 const& box = GetFormatSize();
    Vec3 centre{pen.x + g.offsetX + g.width / 2 - m_origin.x * box.x,
                pen.y + g.offsetY + g.height / 2 - m_origin.y * box.y, 0};
    PlacedTransform().TransformPos(centre);
    return centre;
}

void TextBox::GetGlyphPosList(QEL::Array<Vec3>& positions) const {
    positions.RemoveAll();
    for (int i = 0; i < GetLength(); ++i)
        positions.Push(GetGlyphPos(i));
}

// Render asks this in both its passes, so the quads counted and the quads written agree.
bool TextBox::IsVisible(int i) const {
    const wchar_t c = GetText()[i];
    return !IsBlank(c) && GetGlyph(c).texture != nullptr;
}

void TextBox::WriteGlyph(Sprite::Vertex* quad, int i, QEL::Transform const& placed, unsigned color) {
    _Glyph const& g = GetGlyph(GetText()[i]);
    Vec2 const& pen = GetPosition(i);
    Vec2 const& box = GetFormatSize();
    GlyphSlot const* slot = i < m_slotMap.Count() ? m_slotMap[i] : nullptr;
    const Vec3 centre{pen.x + g.offsetX + g.width / 2 - m_origin.x * box.x,
                      pen.y + g.offsetY + g.height / 2 - m_origin.y * box.y, 0};
    // Bit 0 of k chooses left or right and bit 1 the A or B edge in v, so the corners run in the
    // zigzag order of a two-triangle strip.
    for (int k = 0; k < kQuadVertices; ++k) {
        const float across = static_cast<float>(k & 1);
        const float down = static_cast<float>(k >> 1);
        Vec3 local{m_charScale.x * g.width * (across - 0.5f), m_charScale.y * g.height * (down - 0.5f), 0};
        // Applied while the corner is still relative to the glyph's centre, so a rotation or scale
        // turns the letter about itself and not about the box.
        if (slot)
            slot->transform.TransformPos(local);
        Vec3 position = centre + local;
        placed.TransformPos(position);
        Sprite::Vertex& v = quad[k];
        v.x = position.x;
        v.y = position.y;
        v.z = position.z;
        v.color = color;
        v.u = (k & 1) ? g.uB : g.uA;
        v.v = (k >> 1) ? g.vB : g.vA;
    }
}

void TextBox::Render(Renderer& renderer) {
    if (!m_vb || !GetFont())
        return;
    const int length = GetLength();
    const int first = m_rangeFirst < 0 ? 0 : m_rangeFirst;
    // A negative first index means the whole text. First 3 and count 4 in a text of 5 give min(4,
    // 6) = 4.
    const int last = m_rangeFirst < 0 ? length - 1 : std::min(length - 1, m_rangeFirst + m_rangeCount - 1);
    int visible = 0;
    ITexture* texture = nullptr;
    for (int i = first; i <= last; ++i) {
        if (IsVisible(i)) {
            ++visible;
            // One texture is bound for the whole box, that of the last visible glyph; this relies
            // on the font's glyphs sharing it, as those loaded by BitMapFont do.
            texture = GetGlyph(GetText()[i]).texture;
        }
    }
    if (visible == 0) {
        m_map.Release();
        return;
    }
    const int needed = kQuadVertices * visible;
    // The range is kept between calls and replaced only when too small: 5 visible glyphs need 20
    // vertices, and a later 3 reuse them.
    if (!m_map.IsValid() || m_map.GetCount() < needed) {
        m_map.Release();
        m_map = m_vb->CreateMap(needed);
        if (!m_map.IsValid())
            return;
    }
    // Needed on each call, since the text may have grown or the box been assigned since the map
    // was built.
    MapSlots();
    renderer.SetVertexBuffer(m_vb);
    renderer.SetShader(m_shader);
    renderer.SetTexture(0, texture);

    const QEL::Transform placed = PlacedTransform();
    const unsigned boxColor = VertexColor(m_color, m_opacity);
    auto vertices = m_map.Iterate<Sprite::Vertex>(0);
    int quad = 0;
    for (int i = first; i <= last; ++i) {
        if (!IsVisible(i))
            continue;
        GlyphSlot const* slot = i < m_slotMap.Count() ? m_slotMap[i] : nullptr;
        // A slot's colour replaces the box's, but the box's opacity applies to both.
        WriteGlyph(&vertices[kQuadVertices * quad], i, placed, slot ? VertexColor(slot->color, m_opacity) : boxColor);
        // Strip positions count from the start of the buffer, hence the range's first vertex is
        // added. Only visible glyphs advance the quad number, so blanks leave no gap.
        renderer.AddStrip(m_map.GetFirst() + kQuadVertices * quad, kQuadTriangles);
        ++quad;
    }
}
