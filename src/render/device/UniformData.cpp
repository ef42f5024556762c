/*
 * Holds shader values as a flat list of entries and sends them to the current program, using a
 * process-wide table that turns each name into a number. Setting a value goes through Slot, which
 * finds or appends the entry, and the typed setters copy their bytes into it. Lookup scans the
 * list by number, and equality walks two lists position by position, so the order in which names
 * were first set matters. Bind reads the same entries and writes back only the location it
 * resolved and the program it belongs to.
 */
#include "render/device/UniformData.h"

#include "core/containers/HashMap.h"
#include "render/device/Graphics.h"
#include "render/device/Texture.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace UniformName {
namespace {

constexpr int kNameBuckets = 64;

// Each name's text is allocated once and never moves, so the index can key on it.
struct Table {
    Table() = default;
    Table(Table const&) = delete;
    Table& operator=(Table const&) = delete;
    ~Table() {
        for (char* name : text)
            delete[] name;
    }

    QEL::Array<char*> text;
    HashMap<char const*, int> index{kNameBuckets};
};

// Built on the first call, so a static initializer elsewhere can already ask for a number.
Table& Names() {
    static Table table;
    return table;
}

} // namespace

int Id(const char* name) {
    Table& t = Names();
    const std::uint32_t at = t.index.Find(name);
    if (at != HashMap<char const*, int>::kAbsent)
        return t.index.Get(at);
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    // The number is the index the copy is about to take: the first name gets 0, the second 1.
    // Counting after the push would make Text answer with the wrong name.
    const int id = t.text.Count();
    t.text.Push(copy);
    t.index.Insert(copy, id); // the table's own copy outlives every caller's
    return id;
}

const char* Text(int id) {
    Table const& t = Names();
    return id >= 0 && id < t.text.Count() ? t.text[id] : "";
}

} // namespace UniformName

UniformData& UniformData::operator=(const UniformData& other) {
    if (this != &other) {
        // The counter moves on instead of being copied, since the other set's count could match
        // one that a holder of this set already saw with different values.
        ++m_changes;
        m_count = other.m_count;
        std::memcpy(m_entries, other.m_entries,
                    sizeof(Entry) * static_cast<size_t>(std::min(m_count, kInlineUniforms)));
        // A set of 40 keeps 32 entries inline and 8 here. An empty source must still clear a
        // filled list, or a later Push would land behind stale entries and EntryAt would read the
        // wrong one.
        if (!m_more.IsEmpty() || !other.m_more.IsEmpty())
            m_more = other.m_more;
    }
    return *this;
}

// The result may lie in m_more, so use it before another entry is added; the setters write through
// it at once.
UniformData::Entry& UniformData::Slot(const char* name, Kind kind) {
    const int id = UniformName::Id(name);
    ++m_changes;
    for (int i = 0; i < m_count; ++i) {
        Entry& entry = EntryAt(i);
        if (entry.name == id) {
            assert(entry.kind == kind && "a uniform is always set with the same kind");
            return entry;
        }
    }
    // Index 32 is the first overflow entry, so its place must exist before EntryAt turns that
    // index into m_more[0].
    if (m_count >= kInlineUniforms)
        m_more.Push(Entry{});
    Entry& added = EntryAt(m_count++);
    std::memset(&added, 0, sizeof added);
    added.name = id;
    added.kind = kind;
    added.location = -1;
    if (kind == Kind::Matrix) {
        const QEL::Transform identity;
        std::memcpy(added.value, identity.m, sizeof added.value);
    }
    return added;
}

void UniformData::Store(const char* name, Kind kind, const float* value, int count) {
    std::memcpy(Slot(name, kind).value, value, sizeof(float) * static_cast<size_t>(count));
}

// The int's bytes go into float storage unconverted, and Bind copies them out the same way.
void UniformData::SetUniform(const char* name, int value) {
    std::memcpy(Slot(name, Kind::Int).value, &value, sizeof value);
}
void UniformData::SetUniform(const char* name, float value) {
    Store(name, Kind::Float, &value, 1);
}
void UniformData::SetUniform(const char* name, const Vec2& value) {
    const float v[2] = {value.x, value.y};
    Store(name, Kind::Vector2, v, 2);
}
void UniformData::SetUniform(const char* name, const Vec3& value) {
    const float v[3] = {value.x, value.y, value.z};
    Store(name, Kind::Vector3, v, 3);
}
void UniformData::SetUniform(const char* name, const Vec4& value) {
    const float v[4] = {value.x, value.y, value.z, value.w};
    Store(name, Kind::Vector4, v, 4);
}
void UniformData::SetUniform(const char* name, const QEL::Transform& value) {
    Store(name, Kind::Matrix, value.m, 16);
}
void UniformData::SetUniform(const char* name, ITexture* value) {
    Slot(name, Kind::Texture).texture = value;
}

// Asking counts as first use: a name that no set holds still gets a number and a kept copy.
const UniformData::Entry* UniformData::Find(const char* name) const {
    const int id = UniformName::Id(name);
    for (int i = 0; i < m_count; ++i)
        if (At(i).name == id)
            return &At(i);
    return nullptr;
}

namespace {

int Components(UniformData::Kind kind) {
    switch (kind) {
    case UniformData::Kind::Float: return 1;
    case UniformData::Kind::Vector2: return 2;
    case UniformData::Kind::Vector3: return 3;
    case UniformData::Kind::Vector4: return 4;
    default: return 0;
    }
}

bool SameBits(const float* a, const float* b, int count) {
    for (int i = 0; i < count; ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i]))
            return false;
    return true;
}

bool SameValue(const UniformData::Entry& a, const UniformData::Entry& b) {
    switch (a.kind) {
    // Compared by bits because the storage is float: the int 0x80000000 read as a float is -0,
    // which would equal the int 0.
    case UniformData::Kind::Int: return SameBits(a.value, b.value, 1);
    case UniformData::Kind::Matrix: return SameBits(a.value, b.value, 16); // as bytes: -0 differs from 0
    case UniformData::Kind::Texture: return a.texture == b.texture;
    default:
        for (int i = 0; i < Components(a.kind); ++i)
            if (!(a.value[i] == b.value[i]))
                return false;
        return true;
    }
}

} // namespace

bool UniformData::operator==(const UniformData& other) const {
    if (m_count != other.m_count)
        return false;
    for (int i = 0; i < m_count; ++i) {
        const Entry& a = At(i);
        const Entry& b = other.At(i);
        if (a.name != b.name || a.kind != b.kind || !SameValue(a, b))
            return false;
    }
    return true;
}

void UniformData::Bind() {
    Graphics::ShaderState* state = Graphics::Ref()->GetShaderState();
    if (!state || !state->program)
        return;
    Graphics::Program& program = *state->program;
    gl::ProgramState* target = program.state.get();
    if (!target)
        return;
    for (int i = 0; i < m_count; ++i) {
        Entry& e = EntryAt(i);
        // A lookup is repeated only when the program changes, and a result of -1 is remembered
        // too. Each entry remembers one program, so alternating between two looks the name up at
        // every switch.
        if (e.program != program.serial) {
            e.location = program.Location(e.name);
            e.program = program.serial;
        }
        if (e.location < 0)
            continue;
        switch (e.kind) {
        case Kind::Int: {
            int value = 0;
            std::memcpy(&value, e.value, sizeof value);
            target->SetInt(e.location, value);
            break;
        }
        case Kind::Float: target->SetFloat(e.location, e.value[0]); break;
        case Kind::Vector2: target->SetVec2(e.location, e.value); break;
        case Kind::Vector3: target->SetVec3(e.location, e.value); break;
        case Kind::Vector4: target->SetVec4(e.location, e.value); break;
        case Kind::Matrix: {
            gl::Matrix4 m;
            std::memcpy(m.m, e.value, sizeof m.m);
            target->SetMatrix(e.location, m);
            break;
        }
        case Kind::Texture: BindTextureUniform(*target, e.location, e.texture); break;
        }
    }
}
