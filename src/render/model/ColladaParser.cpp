/*
 * Turns COLLADA text into models, one for each geometry, which skins and scene nodes then find by
 * its id. ReadAll runs the passes in a fixed order: geometry makes the meshes, skins add joints
 * and weights, armatures pose those joints, and scene nodes give names and transforms. The reading
 * methods write to the mesh that m_current selects, while m_state keeps the source ranges, the
 * index maps and the joint order that later elements refer back to. One Parse bakes the transforms
 * and gathers the meshes into a single model; the other returns them separately with their
 * transforms kept.
 */
#include "render/model/ColladaParser.h"

#include "core/text/StringUtil.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kMatrixFloats = 16;
// Sources lead to sources through "input" elements only this deep; a chain that loops ends here.
constexpr int kMaxSourceDepth = 8;
constexpr int kMaxToken = 63;
constexpr float kDegrees = QEL::kPi / 180;

bool IsSeparator(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// Calls visit(begin, end) for each token of the text between separators.
template <typename Visit>
void ForEachToken(const CString<wchar_t>& text, Visit visit) {
    // Empty text, or text of separators alone, leads to no visit.
    const wchar_t* at = text.Str();
    const wchar_t* const end = at + text.Length();
    while (at < end) {
        while (at < end && IsSeparator(*at))
            ++at;
        const wchar_t* stop = at;
        while (stop < end && !IsSeparator(*stop))
            ++stop;
        if (stop > at)
            visit(at, stop);
        at = stop;
    }
}

template <typename T>
T Convert(const wchar_t* begin, const wchar_t* end) {
    // A token is a slice of a longer text without a terminator of its own, so it is copied into a
    // terminated buffer. Characters beyond the 63rd are dropped.
    wchar_t buffer[kMaxToken + 1];
    int n = 0;
    for (; begin < end && n < kMaxToken; ++begin)
        buffer[n++] = *begin;
    buffer[n] = 0;
    if constexpr (std::is_same_v<T, int>)
        return QEL::wtoi(buffer);
    else
        return T(QEL::wtof(buffer));
}

bool Named(const XMLNode* node, const wchar_t* name) {
    return node->GetName() == name;
}

const wchar_t* Attribute(const XMLNode* node, const wchar_t* name) {
    // A missing attribute reads as an empty string, so callers can compare or store the result
    // without a null test.
    const wchar_t* value = node->GetParamValue(name);
    return value ? value : L"";
}

// A reference without its leading "#".
const wchar_t* Reference(const XMLNode* node, const wchar_t* attribute) {
    // "#box" becomes "box". The first character is dropped whatever it is, and an empty value
    // stays empty so that the pointer does not step past the terminator.
    const wchar_t* value = Attribute(node, attribute);
    return *value ? value + 1 : value;
}

int IntAttribute(const XMLNode* node, const wchar_t* name, int missing) {
    // The caller chooses what absence means: input offsets use -1, which keeps a missing offset
    // apart from a real offset of 0.
    const wchar_t* value = node->GetParamValue(name);
    return value ? QEL::wtoi(value) : missing;
}

// A matrix given as 16 numbers in column order (COLLADA writes them row by row for column vectors).
QEL::Transform ColumnMatrix(const float* values) {
    QEL::Transform t;
    t.SetColumnMajorMatrix(values);
    return t;
}

QEL::Transform ReadMatrix(const XMLNode* node) {
    QEL::Array<float> values;
    ColladaParser::ParseValues(node->GetValue(), values);
    // ColumnMatrix takes a bare pointer with no length, so a short matrix is filled up with zeros
    // to 16 values.
    while (values.Count() < kMatrixFloats)
        values.Push(0.0f);
    return ColumnMatrix(values.Data());
}

uint8_t ColourByte(float value) {
    const float scaled = value * 255;
    // Out-of-range components would spill into the neighbouring bytes: they are held to 0..255.
    return uint8_t(scaled <= 0 ? 0 : (scaled >= 255 ? 255 : int(scaled)));
}

} // namespace

// Where the entries of one source went in the current model: the range of each list it filled, in the numbering of
// the list as read (normals, UVs and colours may be merged since; the mesh state maps them to where they are now).
struct ColladaParser::SourceRange {
    // Source and semantic together form the key: the same element read under another semantic
    // fills another list and has a range of its own.
    const XMLNode* source = nullptr;
    Semantic semantic = None;
    int position[2] = {0, 0}; // first, count
    int normal[2] = {0, 0};
    int uv[2] = {0, 0};
    int colour[2] = {0, 0};
};

// What one polygon list leaves for the next ones of the same mesh, and one skin element for the
// next. The indices point into a single model, so Reset runs for each new geometry.
struct ColladaParser::MeshState {
    QEL::Array<SourceRange> sources;
    // For every normal, UV and colour ever read into the mesh, its index in the model now.
    QEL::Array<int> normals, uvs, colours;
    // The model's joint for each name of the joint source last read, in source order.
    QEL::Array<int> joints;

    void Reset() {
        sources.RemoveAll();
        normals.RemoveAll();
        uvs.RemoveAll();
        colours.RemoveAll();
        joints.RemoveAll();
    }
};

// The parser owns the state for its whole life; ReadAll empties it instead of making a new one.
ColladaParser::ColladaParser() : m_inputs(8, 0), m_state(new MeshState) {}

ColladaParser::~ColladaParser() {
    delete m_state;
}

ColladaParser::Semantic ColladaParser::GetSemantic(const CString<wchar_t>& text) {
    static const struct {
        const wchar_t* name;
        Semantic semantic;
    } kNames[] = {
        {L"POSITION", Position}, {L"VERTEX", Vertex}, {L"NORMAL", Normal}, {L"TEXCOORD", Texcoord},
        {L"COLOR", Color},       {L"JOINT", Joint},   {L"WEIGHT", Weight}, {L"INV_BIND_MATRIX", InvBindMatrix}};
    // Names must match exactly. An input with another name, such as TANGENT, gets None: its values
    // are not stored, but its offset still widens the stride of the index list.
    for (const auto& entry : kNames)
        if (text == entry.name)
            return entry.semantic;
    return None;
}

const XMLNode* ColladaParser::FindParamId(const XMLNode* parent, const wchar_t* attribute, const wchar_t* value) {
    if (!parent)
        return nullptr;
    // Looks at direct children only, and the first match wins.
    for (int i = 0; i < parent->GetSubNodeCount(); ++i) {
        const XMLNode* child = parent->GetSubNodeAt(i);
        const wchar_t* own = child->GetParamValue(attribute);
        if (own && std::wcscmp(own, value) == 0)
            return child;
    }
    return nullptr;
}

template <typename T>
void ColladaParser::ParseValues(const CString<wchar_t>& text, QEL::Array<T>& values) {
    // Appends to what the array already holds. ReadPolygons depends on this when it joins several
    // "p" elements into one list.
    ForEachToken(text, [&](const wchar_t* begin, const wchar_t* end) { values.Push(Convert<T>(begin, end)); });
}

// The template's body is in this source file, so the two types that can be used elsewhere are
// instantiated here.
template void ColladaParser::ParseValues<float>(const CString<wchar_t>&, QEL::Array<float>&);
template void ColladaParser::ParseValues<int>(const CString<wchar_t>&, QEL::Array<int>&);

QEL::Model* ColladaParser::Current() {
    return m_current >= 0 && m_current < m_meshes.Count() ? &m_meshes[m_current].model : nullptr;
}

int ColladaParser::FindMesh(const wchar_t* id) const {
    for (int i = 0; i < m_meshes.Count(); ++i)
        if (m_meshes[i].id == id)
            return i;
    return -1;
}

// ---- whole documents -----------------------------------------------------------------------------------------------

void ColladaParser::ReadAll(const CString<wchar_t>& text) {
    // Clearing first lets one parser read several documents. A text without a root node then
    // leaves no meshes, and both forms of Parse add nothing.
    m_meshes.RemoveAll();
    m_current = -1;
    m_state->Reset();
    m_xml.Parse(text);
    if (!m_xml.GetRootNode())
        return;
    // Skins look for meshes by id and armatures look for joints by name, so each finds only what
    // an earlier pass has made.
    ReadGeometry();
    ReadSkin();
    ReadAnimation();
    ReadScene();
}

void ColladaParser::PadSkins() {
    // Skin entries run parallel to positions. A mesh with 8 positions and 6 skin entries gets
    // entries 6 and 7 here, with -1 for both joint and weight.
    for (Mesh& mesh : m_meshes)
        for (int i = mesh.model.GetSkinCount(); i < mesh.model.GetPosCount(); ++i)
            mesh.model.AddSkin(i, -1, -1);
}

void ColladaParser::Parse(const CString<wchar_t>& text, QEL::Model& model) {
    model.Clear();
    ReadAll(text);
    PadSkins();
    for (Mesh& mesh : m_meshes) {
        // The transform goes into the vertices before the meshes are joined, since one model can't
        // carry a separate transform for each of them. It is then reset so that it does not count
        // twice.
        mesh.model.ApplyVertexTransform(mesh.model.GetTransform());
        mesh.model.SetTransform(QEL::Transform());
        model.AddModel(mesh.model);
    }
}

void ColladaParser::Parse(const CString<wchar_t>& text, QEL::Array<QEL::Model>& models) {
    ReadAll(text);
    PadSkins();
    // Unlike the single-model form, this one appends: models already in the array stay.
    for (const Mesh& mesh : m_meshes)
        models.Push(mesh.model);
}

// ---- geometry ------------------------------------------------------------------------------------------------------

void ColladaParser::ReadGeometry() {
    QEL::Array<XMLNode*> geometries;
    m_xml.GetRootNode()->FindNodes(L"library_geometries/geometry", geometries);
    for (const XMLNode* geometry : geometries) {
        Mesh mesh;
        mesh.id = Attribute(geometry, L"id");
        mesh.name = Attribute(geometry, L"name");
        mesh.model.SetName(mesh.name.Str());
        m_meshes.Push(mesh);
        // ReadPolygons and SourceOf reach the mesh through Current(), so the index is set before
        // any list is read.
        m_current = m_meshes.Count() - 1;
        m_state->Reset();
        const XMLNode* body = nullptr;
        for (int i = 0; i < geometry->GetSubNodeCount() && !body; ++i)
            if (Named(geometry->GetSubNodeAt(i), L"mesh"))
                body = geometry->GetSubNodeAt(i);
        // The mesh has already been added, so a geometry without a body can still be found by its
        // id; its model just stays empty.
        if (!body)
            continue;
        for (int i = 0; i < body->GetSubNodeCount(); ++i) {
            const XMLNode* child = body->GetSubNodeAt(i);
            if (!Named(child, L"polylist") && !Named(child, L"triangles") && !Named(child, L"polygons"))
                continue;
            ReadPolygons(child);
            QEL::Model& model = *Current();
            QEL::Model::Remaps remaps;
            model.RemoveRedundancies(&remaps);
            // Keeps the maps true after the merge. If normal 5 was merged into normal 2, an entry
            // holding 5 now holds 2, and a later list that names the old normal still finds it.
            // Positions have no such map: ranges and skin weights address them by the index at
            // which they were read.
            for (int& n : m_state->normals)
                n = n < remaps.normals.Count() ? remaps.normals[n] : n;
            for (int& uv : m_state->uvs)
                uv = uv < remaps.uvs.Count() ? remaps.uvs[uv] : uv;
            for (int& c : m_state->colours)
                c = c < remaps.colours.Count() ? remaps.colours[c] : c;
            model.CalcFinalGeometry();
            model.CalculateFaceNormals();
        }
    }
}

namespace {

// The corner index a polygon list gives for one kind of entry, resolved through the source it came from.
struct Channel {
    // A negative offset means that the list has no entries of this kind.
    int offset = -1;
    int first = 0, count = 0;             // the source's range in the list as read
    const QEL::Array<int>* now = nullptr; // where those entries are now, for lists that merge

    // -1 for none; -2 when the index lies outside its source.
    int Resolve(const QEL::Array<int>& p, int at) const {
        if (offset < 0)
            return -1;
        const int raw = p[at + offset];
        // -2 is kept apart from -1 because a corner may do without a normal, UV or colour, whereas
        // a bad index rejects the polygon.
        if (raw < 0 || raw >= count)
            return -2;
        // With first = 24, a raw index of 3 means slot 27 of the list as read; `now` then gives
        // that entry's present index.
        return now ? (*now)[first + raw] : first + raw;
    }
};

struct Corner {
    Channel position, normal, uv, colour;
};

// Adds one polygon for each entry of `counts`, its corners read `stride` indices apart from p and put in reverse
// order. With `lengths`, each polygon had an index list of its own, of that length.
void AddPolygons(QEL::Model& model, const Corner& channels, const QEL::Array<int>& counts, const QEL::Array<int>& p,
                 int stride, const QEL::Array<int>* lengths) {
    QEL::Array<QEL::ModelVertex> corners;
    // Counts {4, 3} with stride 2 take p[0] to p[7] for the first polygon and p[8] to p[13] for
    // the second.
    long start = 0;
    for (int k = 0; k < counts.Count(); ++k) {
        const int n = std::max(counts[k], 0);
        const long end = start + long(n) * stride;
        if (end > p.Count())
            break; // the index list ends inside this polygon
        corners.RemoveAll();
        // One bad corner drops the whole polygon, but the polygons after it are still read from
        // their proper places.
        bool inside = true;
        for (int j = 0; j < n && inside; ++j) {
            const int at = int(start) + j * stride;
            // The order here is position, UV, normal, colour, which differs from the order of the
            // fields in Corner.
            const QEL::ModelVertex v{channels.position.Resolve(p, at), channels.uv.Resolve(p, at),
                                     channels.normal.Resolve(p, at), channels.colour.Resolve(p, at)};
            inside = v.position >= 0 && v.uv != -2 && v.normal != -2 && v.colour != -2;
            corners.Push(v);
        }
        if (inside) {
            // Reversing the corners flips the winding of the face.
            std::reverse(corners.begin(), corners.end());
            model.AddFace(corners);
        }
        // Stepping by the length of the list, not by the corners used, keeps leftovers from
        // shifting the next polygon. A "p" of 7 indices at stride 2 gives 3 corners, and the next
        // polygon starts at 7, not 6.
        start = lengths ? start + (*lengths)[k] : end;
    }
}

} // namespace

// Each source is read once per mesh; later lists of the same mesh use what the first one read.
const ColladaParser::SourceRange& ColladaParser::SourceOf(const XMLNode* source, Semantic semantic) {
    MeshState& state = *m_state;
    for (const SourceRange& known : state.sources)
        if (known.source == source && known.semantic == semantic)
            return known;
    QEL::Model& model = *Current();
    SourceRange added;
    added.source = source;
    added.semantic = semantic;
    // One source element can fill several lists through nested inputs, so the counts of all four
    // lists are taken before and after the read.
    const int positions = model.GetPosCount(), normals = model.GetNormalCount();
    const int uvs = model.GetUVCount(), colours = model.GetDiffuseCount();
    added.position[0] = positions;
    // These three ranges are counted in the maps, not in the model. If 24 normals were read and
    // merged down to 10, the next source starts at slot 24, and its first slot holds model index
    // 10.
    added.normal[0] = state.normals.Count();
    added.uv[0] = state.uvs.Count();
    added.colour[0] = state.colours.Count();
    ReadSource(source, semantic);
    added.position[1] = model.GetPosCount() - positions;
    added.normal[1] = model.GetNormalCount() - normals;
    added.uv[1] = model.GetUVCount() - uvs;
    added.colour[1] = model.GetDiffuseCount() - colours;
    // New entries have not been merged yet, so each maps to its own place in the model.
    for (int k = normals; k < model.GetNormalCount(); ++k)
        state.normals.Push(k);
    for (int k = uvs; k < model.GetUVCount(); ++k)
        state.uvs.Push(k);
    for (int k = colours; k < model.GetDiffuseCount(); ++k)
        state.colours.Push(k);
    state.sources.Push(added);
    // The reference points into the growing list; ReadPolygons copies the numbers out before it
    // asks for the next source.
    return state.sources.Last();
}

void ColladaParser::ReadPolygons(const XMLNode* element) {
    QEL::Model& model = *Current();
    MeshState& state = *m_state;
    // Sources are looked for among the siblings of the polygon list.
    const XMLNode* mesh = element->GetParentNode();
    m_inputs.RemoveAll();
    QEL::Array<int> counts, p, pLengths;
    bool haveCounts = false;
    Channel position, normal, uv, colour;
    bool havePosition = false, haveNormal = false, haveUV = false, haveColour = false;
    Channel vertexNormal, vertexUV, vertexColour; // what the VERTEX input brought besides positions
    // Only gathers the inputs and indices. Corners are resolved after the loop, so "input",
    // "vcount" and "p" may come in any order.
    for (int i = 0; i < element->GetSubNodeCount(); ++i) {
        const XMLNode* child = element->GetSubNodeAt(i);
        if (Named(child, L"vcount")) {
            ParseValues(child->GetValue(), counts);
            haveCounts = true;
        } else if (Named(child, L"p")) {
            const int before = p.Count();
            ParseValues(child->GetValue(), p);
            // Remembers how many indices this one element held, which "polygons" needs to tell its
            // polygons apart.
            pLengths.Push(p.Count() - before);
        }
        if (!Named(child, L"input"))
            continue;
        const Semantic semantic = GetSemantic(Attribute(child, L"semantic"));
        const XMLNode* source = FindParamId(mesh, L"id", Reference(child, L"source"));
        if (!source)
            continue;
        const Input input{semantic, IntAttribute(child, L"offset", -1)};
        m_inputs.Push(input);

        const SourceRange* range = &SourceOf(source, semantic);
        auto take = [&](Channel& channel, bool& have, const int* span, const QEL::Array<int>* now) {
            // A second TEXCOORD input is not used for corners, but it was added to m_inputs and so
            // still counts towards the stride.
            if (have)
                return; // the first input of a kind counts
            channel = {input.offset, span[0], span[1], now};
            have = true;
        };
        switch (semantic) {
        case Vertex:
            take(position, havePosition, range->position, nullptr);
            // A VERTEX source can lead to normals, UVs and colours as well as positions. They
            // share its offset and are only candidates until the whole element has been read.
            vertexNormal = {input.offset, range->normal[0], range->normal[1], &state.normals};
            vertexUV = {input.offset, range->uv[0], range->uv[1], &state.uvs};
            vertexColour = {input.offset, range->colour[0], range->colour[1], &state.colours};
            break;
        case Position: take(position, havePosition, range->position, nullptr); break;
        case Normal: take(normal, haveNormal, range->normal, &state.normals); break;
        case Texcoord: take(uv, haveUV, range->uv, &state.uvs); break;
        case Color: take(colour, haveColour, range->colour, &state.colours); break;
        default: break;
        }
    }

    // Without an input of their own, normals, UVs and colours that come one for each position use the vertex index.
    if (!haveNormal && vertexNormal.count > 0 && vertexNormal.count == position.count)
        normal = vertexNormal;
    if (!haveUV && vertexUV.count > 0 && vertexUV.count == position.count)
        uv = vertexUV;
    if (!haveColour && vertexColour.count > 0 && vertexColour.count == position.count)
        colour = vertexColour;

    // The stride is the highest offset plus one: offsets 0, 1 and 2 give 3. A missing offset is -1
    // and adds nothing, and the lower limit of 1 keeps the divisions below from dividing by zero.
    int stride = 0;
    for (const Input& input : m_inputs)
        stride = std::max(stride, input.offset + 1);
    stride = std::max(stride, 1);
    if (Named(element, L"polygons")) {
        // Each "p" holds one polygon.
        counts.RemoveAll();
        // At stride 3, a "p" of 12 indices is one polygon with 4 corners.
        for (int length : pLengths)
            counts.Push(length / stride);
        haveCounts = true;
    }
    // Without counts the list is read as triangles: 36 indices at stride 2 are 18 corners, which
    // make 6 triangles.
    if (!haveCounts)
        counts.Push(3, (p.Count() / stride) / 3);

    AddPolygons(model, {position, normal, uv, colour}, counts, p, stride,
                Named(element, L"polygons") ? &pLengths : nullptr);
}

void ColladaParser::ReadSource(const XMLNode* source, Semantic semantic, int depth) {
    QEL::Model& model = *Current();
    // Entries are made when "technique_common" is met, from what has been collected so far, so the
    // arrays have to come before it among the children.
    QEL::Array<float> values;
    QEL::Array<CString<wchar_t>> names;
    for (int i = 0; i < source->GetSubNodeCount(); ++i) {
        const XMLNode* child = source->GetSubNodeAt(i);
        if (Named(child, L"input")) {
            const XMLNode* inner = FindParamId(source->GetParentNode(), L"id", Reference(child, L"source"));
            // A nested source is read under the semantic of the inner input, so VERTEX can lead to
            // POSITION. It fills the same model.
            if (inner && inner != source && depth < kMaxSourceDepth)
                ReadSource(inner, GetSemantic(Attribute(child, L"semantic")), depth + 1);
        } else if (Named(child, L"float_array")) {
            ParseValues(child->GetValue(), values);
        } else if (Named(child, L"Name_array")) {
            ForEachToken(child->GetValue(), [&](const wchar_t* begin, const wchar_t* end) {
                names.Push(CString<wchar_t>(begin, int(end - begin)));
            });
        } else if (Named(child, L"technique_common")) {
            const XMLNode* accessor = nullptr;
            for (int k = 0; k < child->GetSubNodeCount() && !accessor; ++k)
                if (Named(child->GetSubNodeAt(k), L"accessor"))
                    accessor = child->GetSubNodeAt(k);
            if (!accessor)
                continue;
            const int stride = IntAttribute(accessor, L"stride", 0);
            // A stride of 0 would keep the entry loop below from advancing.
            if (stride < 1)
                continue;
            // Components beyond the stride or the end of the data read as 0. A position with
            // stride 2 thus gets z = 0 and not the x of the next entry.
            auto at = [&](int e, int k) { return k < stride && e + k < values.Count() ? values[e + k] : 0.0f; };
            if (semantic == Joint) {
                // Bind matrices and skin weights number the joints by their place in this source.
                // The list turns that place into the model's own joint index.
                m_state->joints.RemoveAll();
                for (const CString<wchar_t>& name : names) {
                    model.AddJoint(name.Str());
                    m_state->joints.Push(model.GetJointIndex(name.Str()));
                }
                continue;
            }
            // e is the place of the entry's first value and index is its number: 9 values at
            // stride 3 give e = 0, 3, 6 and index = 0, 1, 2.
            for (int e = 0, index = 0; e < values.Count(); e += stride, ++index) {
                switch (semantic) {
                case Position: model.AddPos({at(e, 0), at(e, 1), at(e, 2)}); break;
                case Normal: model.AddNormal({at(e, 0), at(e, 1), at(e, 2)}); break;
                // V is flipped: 0.25 in the document becomes 0.75 in the model.
                case Texcoord: model.AddUV({at(e, 0), 1 - at(e, 1)}); break;
                case Color:
                    // Alpha is fixed at opaque; a fourth component in the source is not read.
                    model.AddDiffuse(0xff000000u | uint32_t(ColourByte(at(e, 0))) << 16 |
                                     uint32_t(ColourByte(at(e, 1))) << 8 | ColourByte(at(e, 2)));
                    break;
                case Weight: model.AddWeight(at(e, 0)); break;
                case InvBindMatrix: {
                    float matrix[kMatrixFloats];
                    for (int k = 0; k < kMatrixFloats; ++k)
                        matrix[k] = at(e, k);
                    // Uses the joint order if a joint source has been read for this skin, and
                    // otherwise takes the entry's number as the joint index.
                    const int joint = index < m_state->joints.Count() ? m_state->joints[index] : index;
                    model.SetJointInvBindPose(joint, ColumnMatrix(matrix));
                    break;
                }
                default: break;
                }
            }
        }
    }
}

// ---- skins and armatures -------------------------------------------------------------------------------------------

void ColladaParser::ReadSkin() {
    QEL::Array<XMLNode*> controllers;
    m_xml.GetRootNode()->FindNodes(L"library_controllers/controller", controllers);
    for (const XMLNode* controller : controllers) {
        for (int i = 0; i < controller->GetSubNodeCount(); ++i) {
            const XMLNode* skin = controller->GetSubNodeAt(i);
            if (!Named(skin, L"skin"))
                continue;
            // The skin names its geometry by id; a skin whose geometry is not found is skipped.
            const int mesh = FindMesh(Reference(skin, L"source"));
            if (mesh < 0)
                continue;
            m_current = mesh;
            // Joint numbers belong to one skin, so those of the skin before must not carry over.
            m_state->joints.RemoveAll();
            // Two loops, so that joints and bind poses are in place before the weights are read,
            // whatever the order of the elements.
            for (int k = 0; k < skin->GetSubNodeCount(); ++k)
                if (Named(skin->GetSubNodeAt(k), L"joints"))
                    ReadJoints(skin->GetSubNodeAt(k));
            for (int k = 0; k < skin->GetSubNodeCount(); ++k)
                if (Named(skin->GetSubNodeAt(k), L"vertex_weights")) {
                    ReadWeights(skin->GetSubNodeAt(k));
                    Current()->NormalizeSkinWeights();
                }
        }
    }
}

void ColladaParser::ReadJoints(const XMLNode* element) {
    m_inputs.RemoveAll();
    for (int i = 0; i < element->GetSubNodeCount(); ++i) {
        const XMLNode* child = element->GetSubNodeAt(i);
        if (!Named(child, L"input"))
            continue;
        const Semantic semantic = GetSemantic(Attribute(child, L"semantic"));
        if (const XMLNode* source = FindParamId(element->GetParentNode(), L"id", Reference(child, L"source"))) {
            // The inputs are read in document order. JOINT has to come before INV_BIND_MATRIX for
            // the matrices to be matched to joints by name.
            ReadSource(source, semantic);
            m_inputs.Push(Input{semantic, IntAttribute(child, L"offset", -1)});
        }
    }
}

void ColladaParser::ReadWeights(const XMLNode* element) {
    QEL::Model& model = *Current();
    m_inputs.RemoveAll();
    QEL::Array<int> counts, v;
    int jointOffset = -1, weightOffset = -1, weightBase = 0;
    for (int i = 0; i < element->GetSubNodeCount(); ++i) {
        const XMLNode* child = element->GetSubNodeAt(i);
        if (Named(child, L"vcount")) {
            ParseValues(child->GetValue(), counts);
        } else if (Named(child, L"v")) {
            ParseValues(child->GetValue(), v);
        } else if (Named(child, L"input")) {
            const Semantic semantic = GetSemantic(Attribute(child, L"semantic"));
            const XMLNode* source = FindParamId(element->GetParentNode(), L"id", Reference(child, L"source"));
            if (!source)
                continue;
            const Input input{semantic, IntAttribute(child, L"offset", -1)};
            if (semantic == Weight) {
                // Taken before ReadSource appends this source's weights. With 100 weights already
                // in the model, weight 3 of the document is 103.
                weightBase = model.GetWeightCount();
                weightOffset = input.offset;
            } else if (semantic == Joint) {
                jointOffset = input.offset;
            }
            ReadSource(source, semantic);
            m_inputs.Push(input);
        }
    }
    // A skin entry needs both a joint and a weight, so without either offset there is nothing to
    // add.
    if (jointOffset < 0 || weightOffset < 0)
        return;
    int stride = 0;
    for (const Input& input : m_inputs)
        stride = std::max(stride, input.offset + 1);
    const int weights = model.GetWeightCount();
    long s = 0;
    for (int k = 0; k < counts.Count(); ++k) {
        // The count for position k says how many joint and weight tuples it has. Counts {2, 1} at
        // stride 2 give v[0] to v[3] to position 0 and v[4] and v[5] to position 1.
        for (int i = 0; i < counts[k]; ++i, s += stride) {
            // The index list ends early: entries already added stay, and the remaining positions
            // are left to PadSkins.
            if (s + stride > v.Count())
                return;
            const int raw = v[int(s) + jointOffset];
            // A joint number outside the list, such as -1, is stored as -1 and the weight is kept.
            const int joint = raw >= 0 && raw < m_state->joints.Count() ? m_state->joints[raw] : -1;
            const int weight = v[int(s) + weightOffset] + weightBase;
            // A weight index outside this source is skipped, while s still moves on to the next
            // tuple.
            if (weight >= weightBase && weight < weights)
                model.AddSkin(k, joint, weight);
        }
    }
}

void ColladaParser::ReadAnimation() {
    // The poses go to one model: the mesh of the last skin that found its geometry, or the last
    // geometry if no skin did.
    if (!Current())
        return;
    QEL::Array<XMLNode*> scenes;
    m_xml.GetRootNode()->FindNodes(L"library_visual_scenes/visual_scene", scenes);
    // Only nodes directly under a scene and named exactly "Armature" start a walk; ReadArmature
    // goes down from there.
    for (const XMLNode* scene : scenes)
        for (int i = 0; i < scene->GetSubNodeCount(); ++i)
            if (std::wcscmp(Attribute(scene->GetSubNodeAt(i), L"name"), L"Armature") == 0)
                ReadArmature(scene->GetSubNodeAt(i));
}

void ColladaParser::ReadArmature(const XMLNode* node) {
    QEL::Model& model = *Current();
    // Joints were added under the names in the skin's joint source, so a node is recognised only
    // if its id equals such a name.
    const int joint = model.GetJointIndex(Attribute(node, L"id"));
    const wchar_t* type = Attribute(node, L"type");
    const bool isJoint = std::wcscmp(type, L"JOINT") == 0;
    const bool isNode = std::wcscmp(type, L"NODE") == 0;
    QEL::Transform nodeTransform;
    bool haveMatrix = false;
    for (int i = 0; i < node->GetSubNodeCount(); ++i) {
        const XMLNode* child = node->GetSubNodeAt(i);
        if (Named(child, L"matrix")) {
            const QEL::Transform m = ReadMatrix(child);
            if (isJoint && joint >= 0)
                model.SetJointScenePose(joint, m);
            else if (isNode) {
                nodeTransform = m;
                haveMatrix = true;
            }
        } else if (Named(child, L"node")) {
            const int part = model.GetJointIndex(Attribute(child, L"id"));
            // The armature node itself is usually no joint, which leaves its direct child joints
            // with a negative parent index.
            if (part >= 0)
                model.SetJointParent(part, joint);
            ReadArmature(child);
        }
    }
    // Comes after the loop because the matrix may stand anywhere among the children.
    if (isNode && haveMatrix && joint >= 0)
        model.SetJointAnimation(joint, model.GetJointScenePose(joint) * nodeTransform);
}

// ---- scene ---------------------------------------------------------------------------------------------------------

void ColladaParser::ReadScene() {
    QEL::Array<XMLNode*> scenes;
    m_xml.GetRootNode()->FindNodes(L"library_visual_scenes/visual_scene", scenes);
    // Only the top-level nodes of a scene are looked at; geometry in nested nodes is not placed.
    for (const XMLNode* scene : scenes)
        for (int i = 0; i < scene->GetSubNodeCount(); ++i)
            ReadInstance(scene->GetSubNodeAt(i));
}

void ColladaParser::ReadInstance(const XMLNode* node) {
    // The steps build on each other in document order, and a "matrix" replaces whatever came
    // before it.
    QEL::Transform transform;
    int mesh = -1;
    for (int i = 0; i < node->GetSubNodeCount(); ++i) {
        const XMLNode* child = node->GetSubNodeAt(i);
        QEL::Array<float> values;
        ParseValues(child->GetValue(), values);
        // A rotation reads four values and the others three, so short text is filled up with
        // zeros.
        while (values.Count() < 4)
            values.Push(0.0f);
        if (Named(child, L"matrix")) {
            transform = ReadMatrix(child);
        } else if (Named(child, L"translate")) {
            transform.SetTranslation(transform.GetTranslation() + Vec3{values[0], values[1], values[2]});
        } else if (Named(child, L"rotate")) {
            // Three numbers for the axis, then the angle in degrees: "0 0 1 90" turns by 1.571
            // radians about z.
            transform.Rotate({values[0], values[1], values[2]}, values[3] * kDegrees);
        } else if (Named(child, L"scale")) {
            transform.Scale({values[0], values[1], values[2]});
        } else if (Named(child, L"instance_geometry")) {
            mesh = FindMesh(Reference(child, L"url"));
        }
    }
    // Nodes without a known geometry, such as cameras and lights, change nothing.
    if (mesh < 0)
        return;
    // The node's name replaces the geometry's. If several nodes place the same geometry, the last
    // one decides both name and transform.
    m_meshes[mesh].model.SetName(Attribute(node, L"name"));
    m_meshes[mesh].model.SetTransform(transform);
}
