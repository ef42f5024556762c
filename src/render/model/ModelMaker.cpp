/*
 * Turns a resource description, and the stream that may come with it, into a model resource. A
 * stream with content chooses the reader: the binary format by the path's extension, otherwise
 * decoded text that goes to the COLLADA or the OBJ parser. Without such a stream, number lists in
 * the description can supply the geometry. The texture mapping is read first in every case, and a
 * resource is returned even if no geometry was found.
 */
#include "render/model/ModelMaker.h"

#include "core/io/FileName.h"
#include "core/resources/RawResource.h"
#include "core/text/StringUtil.h"
#include "core/textio/StringIO.h"
#include "core/textio/UnicodeEncoder.h"
#include "render/device/Texture.h"
#include "render/model/ColladaParser.h"
#include "render/model/ImageMakers.h"
#include "render/model/ObjParser.h"

namespace {

constexpr const wchar_t* kListDelimiters = L", \t\r\n";
constexpr int kTextGrowth = 4; // room for every byte to widen to a character of its own

// The texture mapping a description asks for; an animation wins over a texture.
AnimationData ReadMapping(const ResourceParams& params) {
    AnimationData mapping;
    const WString& textureName = params.GetParamValue(L"texture");
    if (textureName.Length() > 0) {
        ITexture* texture = GetResource<ITexture>(textureName.Str());
        mapping.texture = texture;
        mapping.du = mapping.dv = 1;
        // A texture that cannot be loaded still gives a complete mapping of one frame, with a
        // fixed size in place of the texture's own.
        mapping.width = texture ? texture->GetWidth() : AnimationData::kSizeWithoutTexture;
        mapping.height = texture ? texture->GetHeight() : AnimationData::kSizeWithoutTexture;
        mapping.frames = mapping.framesX = mapping.framesY = 1;
    }
    const WString& animName = params.GetParamValue(L"anim");
    if (animName.Length() > 0) {
        // Replaces the whole mapping, but only when the animation is found; otherwise what the
        // texture gave stays.
        if (const auto* animation = GetResource<AnimationResource>(animName.Str()))
            mapping = animation->GetData();
    }
    return mapping;
}

// `size` is in bytes. When decoding cannot begin, the text stays empty, and Create, finding no "<"
// in it, hands it to the OBJ parser.
CString<wchar_t> DecodeText(IIOStream* stream, int size) {
    CString<wchar_t> text;
    UnicodeEncoder decoder;
    if (decoder.BeginDecode(stream, size) > 0)
        decoder.Decode(text, kTextGrowth * size);
    return text;
}

bool IsModelFile(const WString& path) {
    CString<char> narrow;
    ConvertWtoA(path, narrow);
    CString<char> extension = FileName(narrow).GetExtension();
    // Lets an extension in capitals match as well.
    extension.MakeLower();
    return extension == "qdm";
}

QEL::Array<double> ReadNumbers(const WString& text) {
    QEL::Array<double> numbers;
    CStringTokenizer<wchar_t> tokens(text.Str(), kListDelimiters);
    while (tokens.FindToken())
        numbers.Push(QEL::wtof(tokens.GetToken().Str()));
    return numbers;
}

// Positions by threes, coordinates by twos, faces by threes of indices naming a position and a coordinate each.
void BuildFromLists(const ResourceParams& params, QEL::Model& model) {
    const QEL::Array<double> pos = ReadNumbers(params.GetParamValue(L"pos"));
    const QEL::Array<double> uv = ReadNumbers(params.GetParamValue(L"uv"));
    const QEL::Array<double> tri = ReadNumbers(params.GetParamValue(L"tri"));
    // An incomplete group at the end is dropped: seven numbers make two positions, which agrees
    // with the division that gives `positions` below.
    for (int i = 0; i + 2 < pos.Count(); i += 3)
        model.AddPos({static_cast<float>(pos[i]), static_cast<float>(pos[i + 1]), static_cast<float>(pos[i + 2])});
    for (int i = 0; i + 1 < uv.Count(); i += 2)
        model.AddUV({static_cast<float>(uv[i]), static_cast<float>(uv[i + 1])});
    const int positions = pos.Count() / 3;
    const int coordinates = uv.Count() / 2;
    for (int i = 0; i + 2 < tri.Count(); i += 3) {
        QEL::Array<QEL::ModelVertex> corners;
        for (int k = 0; k < 3; ++k) {
            const auto index = static_cast<int>(tri[i + k]);
            // One index names both a position and a coordinate, so it has to exist in both lists.
            // Leaving the loop early gives fewer than three corners, and the whole face is then
            // skipped: with four positions and three coordinates, the face 0 1 3 is not added.
            if (index < 0 || index >= positions || index >= coordinates)
                break;
            QEL::ModelVertex corner;
            corner.position = corner.uv = index;
            corners.Push(corner);
        }
        if (corners.Count() == 3)
            model.AddFace(corners);
    }
    model.CalcFinalGeometry();
}

} // namespace

IResource* ModelMaker::Create(const ResourceParams& params, IIOStream* stream) {
    auto* made = new ModelResource(params);
    made->GetMapping() = ReadMapping(params);
    QEL::Model& model = made->GetModel();
    if (stream && stream->GetSize() > 0) {
        // Checked before any decoding, because binary data must reach Deserialize byte for byte.
        if (IsModelFile(params.GetParamValue(L"path"))) {
            model.Deserialize(*stream);
            return made;
        }
        const CString<wchar_t> text = DecodeText(stream, stream->GetSize());
        // COLLADA is XML and so has to contain a "<"; text without one is taken for OBJ.
        if (text.IndexOf(0, L"<") >= 0) {
            ColladaParser collada;
            collada.Parse(text, model);
            model.CalcFinalGeometry();
        } else {
            ObjParser().Parse(text, model);
        }
        return made;
    }
    // Reached only when there is no stream or it is empty. All three lists are needed, since each
    // face index refers to a position and a coordinate.
    if (params.GetParamValue(L"pos").Length() > 0 && params.GetParamValue(L"uv").Length() > 0 &&
        params.GetParamValue(L"tri").Length() > 0)
        BuildFromLists(params, model);
    return made;
}

void RegisterModelMaker() {
    ResourceMakers::Register("model", std::make_unique<ModelMaker>());
}

ModelResource* GetModelResource(const char* name) {
    return GetResource<ModelResource>(name);
}

void GetModelResource(const char* name, QEL::Array<QEL::Model>& models) {
    // Returns before parsing when there is no such resource, which leaves `models` as the caller
    // passed it.
    if (!GetResource<RawResource>(name))
        return;
    ColladaParser collada;
    collada.Parse(GetTextResource(name), models);
}
