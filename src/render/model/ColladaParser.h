// Reads the subset of COLLADA documents that the engine's models need into QEL::Models.
//
//     ColladaParser reader;
//     QEL::Model model;
//     reader.Parse(text, model);          // every mesh placed by its scene node and merged into one model
//     model.CalcFinalGeometry();          // the caller's step
//
//     QEL::Array<QEL::Model> parts;
//     reader.Parse(text, parts);          // one model per mesh, each keeping its scene transform
//
// The subset: meshes of "triangles", "polylist" and "polygons" with positions, normals, texture coordinates and
// colours; skin controllers (joints, inverse bind matrices, vertex weights); the joint hierarchy of an armature; and
// the placement of meshes by the direct children of the visual scene (matrix, translate, rotate in degrees, scale).
// Each polygon's winding is reversed. References ("#id") are looked up by the "id" attribute of sibling elements.
//
// Nothing is reported: missing elements and references are skipped, other elements ignored, numbers that do not
// parse read as 0, faces that name an entry outside its source are left out, and sources that refer to themselves
// end. Not read: skinned meshes placed other than by "instance_geometry", nested scene nodes, key frames.
//
// The parser owns its XML tree and the meshes of the last parse. One parse at a time.
#pragma once

#include "core/containers/Array.h"
#include "core/text/CString.h"
#include "core/textio/Xml.h"
#include "render/model/Model.h"

class ColladaParser {
public:
    enum Semantic {
        None = 0,
        Position = 1,
        Vertex = 2,
        Normal = 3,
        Texcoord = 4,
        Color = 5,
        Joint = 6,
        Weight = 7,
        InvBindMatrix = 8,
    };

    struct Input {
        Semantic semantic = None;
        int offset = -1;
    };

    struct Mesh {
        CString<wchar_t> id;
        CString<wchar_t> name;
        QEL::Model model;
    };

    ColladaParser();
    virtual ~ColladaParser();
    ColladaParser(const ColladaParser&) = delete;
    ColladaParser& operator=(const ColladaParser&) = delete;

    /// Clears `model`, then appends every mesh with its scene transform baked in. The caller computes the merged
    /// model's final geometry.
    void Parse(const CString<wchar_t>& text, QEL::Model& model);
    /// Appends a copy of each mesh's model, with its transform kept.
    void Parse(const CString<wchar_t>& text, QEL::Array<QEL::Model>& models);

    static Semantic GetSemantic(const CString<wchar_t>& text);
    /// The first child of `parent` whose `attribute` equals `value`, else null.
    static const XMLNode* FindParamId(const XMLNode* parent, const wchar_t* attribute, const wchar_t* value);
    /// Appends each number of the text, split at blanks and line breaks.
    template <typename T>
    static void ParseValues(const CString<wchar_t>& text, QEL::Array<T>& values);

private:
    struct SourceRange;
    struct MeshState;

    void ReadAll(const CString<wchar_t>& text);
    void ReadGeometry();
    void ReadPolygons(const XMLNode* element);
    const SourceRange& SourceOf(const XMLNode* source, Semantic semantic);
    void ReadSource(const XMLNode* source, Semantic semantic, int depth = 0);
    void ReadSkin();
    void ReadJoints(const XMLNode* element);
    void ReadWeights(const XMLNode* element);
    void ReadAnimation();
    void ReadArmature(const XMLNode* node);
    void ReadScene();
    void ReadInstance(const XMLNode* node);

    QEL::Model* Current();
    int FindMesh(const wchar_t* id) const;
    void PadSkins();

    QEL::Array<Mesh> m_meshes;
    QEL::Array<Input> m_inputs;
    int m_current = -1; // the mesh whose model reading fills; -1 for none
    XMLParser m_xml;
    MeshState* m_state = nullptr;
};
