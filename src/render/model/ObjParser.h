// Reads a model in the Wavefront OBJ text format.
//
//     ObjParser obj;
//     QEL::Model model;
//     obj.Parse(text, model);          // text: the whole file as wide characters
//
// The subset read: "v" positions (with y mirrored), "vn" normals, "vt" texture coordinates (v flipped) and "f"
// polygons of position/UV/normal corners, 1-based. Everything after a "#" is a comment; other lines, lines with too
// few numbers, and faces that name an entry outside its list are skipped. Text that is not a number reads as 0. The
// model's final geometry and mesh data are computed at the end. No state; any thread for separate models.
#pragma once

#include "core/text/CString.h"
#include "render/model/Model.h"

class ObjParser {
public:
    ObjParser() = default;
    virtual ~ObjParser() = default;

    /// Replaces the model's contents with the parsed model.
    void Parse(const CString<wchar_t>& text, QEL::Model& model);
};
