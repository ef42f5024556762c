// The program's own binary model format: little-endian, every list a u32 count followed by its elements, in the
// order of Model's members (see Model::Serialize).
#include "core/io/IOStream.h"
#include "render/model/Model.h"

#include <cstring>

namespace QEL {

namespace {

// The stored size of one Transform. The minimum sizes that Deserialize passes to Count() are built
// on it, so it has to equal what Reader::Matrix consumes: a larger value would cut good lists
// short.
constexpr int kTransformBytes = 64;

// Splits each value into bytes by shifting, so the stored order does not depend on the byte order
// of the machine. The running total adds up what the stream reports as written, not what was asked
// for.
class Writer {
public:
    explicit Writer(IIOStream& stream) : m_stream(stream) {}

    void U32(uint32_t v) {
        unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        m_written += int(m_stream.Write(b, 4));
    }
    void I32(int v) { U32(uint32_t(v)); }
    // The bits go through memcpy because reading a float through an integer pointer breaks the
    // language's aliasing rules. 1.0f has the bits 0x3F800000 and is stored as 00 00 80 3F.
    void F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        U32(bits);
    }
    void U16(uint16_t v) {
        unsigned char b[2] = {uint8_t(v), uint8_t(v >> 8)};
        m_written += int(m_stream.Write(b, 2));
    }
    void Vec(const Vec3& v) {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    // The count is in characters, not bytes, and each character takes two bytes, which is why
    // Reader::Text asks for Count(2). A text of two characters takes 4 + 2 * 2 = 8 bytes.
    void Text(const CString<wchar_t>& text) {
        U32(uint32_t(text.Length()));
        for (int i = 0; i < text.Length(); ++i)
            U16(uint16_t(text.Str()[i]));
    }
    void Matrix(const Transform& t) {
        for (float e : t.m)
            F32(e);
    }
    int Written() const { return m_written; }

private:
    IIOStream& m_stream;
    int m_written = 0;
};

// Reads stop at the end of the stream: a read that comes up short sets `ended`, after which nothing more is read.
class Reader {
public:
    explicit Reader(IIOStream& stream) : m_stream(stream) {}

    // Damage is reported as an end too, although reads inside the list that was cut still go on:
    // only m_ended stops Bytes(), while m_damaged makes every later Count() return 0.
    bool Ended() const { return m_ended || m_damaged; }
    int Read() const { return m_read; }
    int Remaining() const {
        const int left = m_stream.GetSize() - m_stream.GetOffset();
        return m_ended || left < 0 ? 0 : left;
    }
    /// A list count, cut to the elements of `elementBytes` that the stream can still hold. A count that claims more
    /// than that marks the file as damaged: its list is read as far as it goes, and nothing after it.
    int Count(int elementBytes) {
        // Past a damaged list the stream no longer stands at a known place, so the bytes ahead are
        // not taken for a count.
        if (m_damaged)
            return 0;
        const uint32_t n = U32();
        // Measured after the count itself has been consumed. Dividing avoids n * elementBytes,
        // which could overflow for a huge n. With 30 bytes left and 12 per element, fit is 2, so a
        // count of 5 returns 2 and marks the damage.
        const int fit = Remaining() / elementBytes;
        if (n > uint32_t(fit)) {
            m_damaged = true;
            return fit;
        }
        return int(n);
    }
    uint32_t U32() {
        // Zeroed because Bytes() leaves untouched what it could not read: once the stream has
        // ended, integers come back as 0 and floats as 0.0.
        unsigned char b[4] = {};
        Bytes(b, 4);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    int I32() { return int(U32()); }
    float F32() {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    uint16_t U16() {
        unsigned char b[2] = {};
        Bytes(b, 2);
        return uint16_t(b[0] | b[1] << 8);
    }
    Vec3 Vec() {
        Vec3 v;
        v.x = F32();
        v.y = F32();
        v.z = F32();
        return v;
    }
    void Text(CString<wchar_t>& text) {
        const int n = Count(2);
        text = L"";
        for (int i = 0; i < n && !m_ended; ++i)
            text += wchar_t(U16());
    }
    void Matrix(Transform& t) {
        for (float& e : t.m)
            e = F32();
    }

private:
    void Bytes(unsigned char* into, unsigned n) {
        if (m_ended)
            return;
        // A short read still adds its bytes to m_read, so Read() tells how much was really
        // consumed.
        const unsigned got = m_stream.Read(into, n);
        m_read += int(got);
        if (got < n)
            m_ended = true;
    }

    IIOStream& m_stream;
    int m_read = 0;
    bool m_ended = false;
    bool m_damaged = false;
};

} // namespace

// Nothing in the stream names the lists or their element sizes, so order and widths must match
// Deserialize exactly; a field changed on one side shifts everything after it. m_mesh is not
// written, since Deserialize builds it again.
int Model::Serialize(IIOStream& stream) const {
    Writer out(stream);
    out.Text(m_name);
    out.Matrix(m_transform);
    out.U32(uint32_t(m_positions.Count()));
    for (const Vec3& p : m_positions)
        out.Vec(p);
    out.U32(uint32_t(m_normals.Count()));
    for (const Vec3& n : m_normals)
        out.Vec(n);
    out.U32(uint32_t(m_uvs.Count()));
    for (const Vec2& uv : m_uvs) {
        out.F32(uv.x);
        out.F32(uv.y);
    }
    out.U32(uint32_t(m_colours.Count()));
    for (uint32_t c : m_colours)
        out.U32(c);
    out.U32(uint32_t(m_joints.Count()));
    for (const Joint& j : m_joints) {
        out.Text(j.name);
        out.Matrix(j.invBindPose);
        out.Matrix(j.scenePose);
        out.I32(j.parent);
        out.U32(uint32_t(j.keyFrames.Count()));
        for (const KeyFrame& k : j.keyFrames) {
            out.Matrix(k.transform);
            out.F32(k.time);
        }
    }
    out.U32(uint32_t(m_weights.Count()));
    for (float w : m_weights)
        out.F32(w);
    out.U32(uint32_t(m_skins.Count()));
    for (const ModelSkin& s : m_skins) {
        // Every influence slot is written whatever s.count says, which gives each skin the fixed
        // 36 bytes Deserialize counts on: 4 for the count, 4 * 4 for joints and 4 * 4 for weights.
        out.I32(s.count);
        for (int j : s.joint)
            out.I32(j);
        for (float w : s.weight)
            out.F32(w);
    }
    out.U32(uint32_t(m_vertices.Count()));
    for (const ModelVertex& v : m_vertices) {
        out.I32(v.position);
        out.I32(v.uv);
        out.I32(v.normal);
        out.I32(v.colour);
    }
    out.U32(uint32_t(m_geomIndex.Count()));
    for (int g : m_geomIndex)
        out.I32(g);
    out.U32(uint32_t(m_geomVertices.Count()));
    for (const GeomVertex& g : m_geomVertices) {
        out.I32(g.position);
        out.I32(g.normal);
    }
    out.U32(uint32_t(m_finalPositions.Count()));
    for (const Vec3& p : m_finalPositions)
        out.Vec(p);
    out.U32(uint32_t(m_finalNormals.Count()));
    for (const Vec3& n : m_finalNormals)
        out.Vec(n);
    out.U32(uint32_t(m_faces.Count()));
    for (const ModelFace& f : m_faces) {
        out.Vec(f.normal);
        for (int v : f.vertex)
            out.I32(v);
    }
    return out.Written();
}

// Clear() comes first because the lists are filled by Push. Each Count() sits in a loop's
// initialiser so that it runs once, as it consumes the count from the stream. A stream that ends
// early leaves the elements read so far and empty lists after them.
int Model::Deserialize(IIOStream& stream) {
    Clear();
    Reader in(stream);
    in.Text(m_name);
    in.Matrix(m_transform);
    for (int i = 0, n = in.Count(12); i < n; ++i)
        m_positions.Push(in.Vec());
    for (int i = 0, n = in.Count(12); i < n; ++i)
        m_normals.Push(in.Vec());
    for (int i = 0, n = in.Count(8); i < n; ++i) {
        Vec2 uv;
        uv.x = in.F32();
        uv.y = in.F32();
        m_uvs.Push(uv);
    }
    for (int i = 0, n = in.Count(4); i < n; ++i)
        m_colours.Push(in.U32());
    // The smallest joint: an empty name, two matrices, a parent and no key frames.
    for (int i = 0, n = in.Count(4 + 2 * kTransformBytes + 8); i < n && !in.Ended(); ++i) {
        Joint j;
        in.Text(j.name);
        in.Matrix(j.invBindPose);
        in.Matrix(j.scenePose);
        j.parent = in.I32();
        for (int k = 0, frames = in.Count(kTransformBytes + 4); k < frames; ++k) {
            KeyFrame key;
            in.Matrix(key.transform);
            key.time = in.F32();
            j.keyFrames.Push(key);
        }
        m_joints.Push(j);
    }
    for (int i = 0, n = in.Count(4); i < n; ++i)
        m_weights.Push(in.F32());
    for (int i = 0, n = in.Count(36); i < n; ++i) {
        ModelSkin s;
        // A count outside 0..4 would index past the influences: it is kept within them.
        const int count = in.I32();
        s.count = count < 0 ? 0 : (count > ModelSkin::kMaxInfluences ? ModelSkin::kMaxInfluences : count);
        for (int& j : s.joint)
            j = in.I32();
        for (float& w : s.weight)
            w = in.F32();
        m_skins.Push(s);
    }
    for (int i = 0, n = in.Count(16); i < n; ++i) {
        ModelVertex v;
        v.position = in.I32();
        v.uv = in.I32();
        v.normal = in.I32();
        v.colour = in.I32();
        m_vertices.Push(v);
    }
    for (int i = 0, n = in.Count(4); i < n; ++i)
        m_geomIndex.Push(in.I32());
    for (int i = 0, n = in.Count(8); i < n; ++i) {
        GeomVertex g;
        g.position = in.I32();
        g.normal = in.I32();
        m_geomVertices.Push(g);
    }
    for (int i = 0, n = in.Count(12); i < n; ++i)
        m_finalPositions.Push(in.Vec());
    for (int i = 0, n = in.Count(12); i < n; ++i)
        m_finalNormals.Push(in.Vec());
    // 24 bytes: 12 for the normal and 4 for each of three vertex indices.
    for (int i = 0, n = in.Count(24); i < n; ++i) {
        ModelFace f;
        f.normal = in.Vec();
        for (int& v : f.vertex)
            v = in.I32();
        m_faces.Push(f);
    }
    // Comes last because the mesh is set up from the lists just read.
    m_mesh.Initialize(*this);
    return in.Read();
}

} // namespace QEL
