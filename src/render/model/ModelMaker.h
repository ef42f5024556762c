#pragma once

// The maker of "model" resources and the lookups that find them.
//
//     RegisterModelMaker();                            // once at start-up, before the first resource load
//     if (ModelResource* star = GetModelResource("star"))
//         mesh.SetModel(star->GetModel(), star->GetMapping());
//
// A model comes from its file (the program's binary format when the path ends in ".qdm", else COLLADA when the text
// holds a '<', else OBJ) or, without a file, from the "pos", "uv" and "tri" lists of its description; its texture
// mapping is the whole of the texture named by "texture", or the frame grid of the animation named by "anim".
//
// The registry owns what the maker makes. A model is always made, empty when there was nothing good to read: faces
// that name a position or coordinate the lists lack are left out. Main (GL) thread only.

#include "core/containers/Array.h"
#include "core/resources/ResourceMaker.h"
#include "render/device/AnimationData.h"
#include "render/model/Model.h"

class ModelResource : public IResource {
public:
    explicit ModelResource(const ResourceParams& params) : IResource(params) {}

    const AnimationData& GetMapping() const { return m_mapping; }
    AnimationData& GetMapping() { return m_mapping; }
    const QEL::Model& GetModel() const { return m_model; }
    QEL::Model& GetModel() { return m_model; }

private:
    AnimationData m_mapping;
    QEL::Model m_model;
};

class ModelMaker : public IResourceMaker {
public:
    IResource* Create(const ResourceParams& params, IIOStream* stream) override;
};

/// Registers the maker of "model".
void RegisterModelMaker();

/// The model resource of that name, or null.
ModelResource* GetModelResource(const char* name);
/// Reads the raw resource of that name as COLLADA, appending one model per mesh; nothing when it is not registered.
void GetModelResource(const char* name, QEL::Array<QEL::Model>& models);
