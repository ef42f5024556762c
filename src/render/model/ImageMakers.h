#pragma once

// The makers of textures and sprite-sheet animations, and the lookup that draws with an animation by name.
//
//     RegisterImageMakers();                       // once at start-up, before the first resource load
//     AnimationData coin = GetAnimResource("coin");  // all zero when there is no animation of that name
//
// A "texture" is decoded from its file (PNG or JPEG, colours kept straight); a "texturecube" is made from the
// six face files its parameters name. An "animation" is a frame grid
// of a registered texture (parameter "texture") or of a texture of its own read from its file ("path"). After
// a lost GL context the loader asks the makers to rebuild both in place, so pointers to them stay good.
//
// Makers keep no state; what they make belongs to the caller (the registry). Main (GL) thread only, but for
// Prepare, which decodes a picture on any thread (see ResourceMaker.h).

#include "core/resources/ResourceMaker.h"
#include "core/resources/Resources.h"
#include "render/device/AnimationData.h"

class ITexture;
class Surface;
class Texture;

/// A frame grid of a texture; owns the texture only when it read one of its own.
class AnimationResource : public IResource {
public:
    AnimationResource(const ResourceParams& params, ITexture* ownedTexture);
    ~AnimationResource() override;

    const AnimationData& GetData() const { return m_data; }
    /// Replaces the data; a texture of its own that the new data no longer uses is deleted.
    void SetData(const AnimationData& data);
    ITexture* GetOwnedTexture() const { return m_owned; }

private:
    ITexture* m_owned;
    AnimationData m_data;
};

/// Prepare decodes the picture (any thread); Finish uploads it.
class TextureMaker : public IResourceMaker {
public:
    IResource* Create(const ResourceParams& params, IIOStream* stream) override;
    bool Prepares(const ResourceParams& params) const override;
    std::size_t PreparedBytes(const unsigned char* bytes, int size) const override;
    std::unique_ptr<PreparedFile> Prepare(const unsigned char* bytes, int size) const override;
    IResource* Finish(const ResourceParams& params, std::unique_ptr<PreparedFile> prepared) override;
    bool Restore(IResource* resource, const ResourceParams& params, IIOStream* stream) override;
    /// A texture filled from a 32-bit surface, or null.
    virtual Texture* CreateTextureFromSurface(const ResourceParams& params, Surface* surface);
    /// A texture decoded from an encoded picture in memory, or null when it does not decode.
    virtual Texture* CreateTextureFromFileInMemory(const ResourceParams& params, const unsigned char* data, int size);
};

/// Prepares only a frame grid with a picture of its own, as the texture maker does.
class AnimationMaker : public IResourceMaker {
public:
    IResource* Create(const ResourceParams& params, IIOStream* stream) override;
    bool Prepares(const ResourceParams& params) const override;
    std::size_t PreparedBytes(const unsigned char* bytes, int size) const override;
    std::unique_ptr<PreparedFile> Prepare(const unsigned char* bytes, int size) const override;
    IResource* Finish(const ResourceParams& params, std::unique_ptr<PreparedFile> prepared) override;
    bool Restore(IResource* resource, const ResourceParams& params, IIOStream* stream) override;
};

/// Cube textures from six face files named by their parameters; rebuilt from them after a lost context.
class TextureCubeMaker : public IResourceMaker {
public:
    IResource* Create(const ResourceParams& params, IIOStream* stream) override;
    bool Restore(IResource* resource, const ResourceParams& params, IIOStream* stream) override;
};

/// Registers the makers of "texture", "texturecube" and "animation".
void RegisterImageMakers();

/// The data of the animation of that name; all zero when nothing of that name, or something else, is registered.
AnimationData GetAnimResource(const char* name);
AnimationData GetAnimResource(const wchar_t* name);
