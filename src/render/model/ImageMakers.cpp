/*
 * Turns resource parameters and file bytes into textures, cube textures and frame grids. A picture
 * takes one of two routes: Create reads, decodes and uploads it in one call, or Prepare decodes it
 * into pixels that Finish later uploads. Animations pass the picture work to a temporary
 * TextureMaker and wrap what comes back, so an animation either borrows a registered texture or
 * owns one. Failure differs by kind: a texture that does not decode gives null, while an animation
 * whose picture does not decode is still made, without a texture.
 */
#include "render/model/ImageMakers.h"

#include "core/containers/Array.h"
#include "core/text/StringUtil.h"
#include "platform/image/Image.h"
#include "render/device/Surface.h"
#include "render/device/Texture.h"

#include <memory>
#include <utility>

namespace {

// A decoded picture holds 8-bit RGBA pixels, whatever it becomes on the GPU.
constexpr std::size_t kDecodedBytesPerPixel = 4;

// An empty value reads as 0, which ReadGrid and MakeData take to mean "not given".
int IntParam(const ResourceParams& params, const wchar_t* name) {
    const WString& text = params.GetParamValue(name);
    return text.Length() > 0 ? QEL::wtoi(text.Str()) : 0;
}

float FloatParam(const ResourceParams& params, const wchar_t* name, float fallback) {
    const WString& text = params.GetParamValue(name);
    return text.Length() > 0 ? static_cast<float>(QEL::wtof(text.Str())) : fallback;
}

// Rounds up, so a last, partly filled row or column still counts: 10 frames in rows of 4 need (10
// + 3) / 4 = 3 rows. A divisor of 0 or less gives 0 instead of dividing.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : 0;
}

struct Grid {
    int x, y, w, h, frames, across, down;
    float ox, oy, scale;
};

// Fills in whichever of the frame count, columns and rows the parameters leave at 0. The frame
// count must be settled first, because the missing columns or rows are then derived from it.
Grid ReadGrid(const ResourceParams& p) {
    Grid g{IntParam(p, L"x"),       IntParam(p, L"y"),         IntParam(p, L"w"),       IntParam(p, L"h"),
           IntParam(p, L"frames"),  IntParam(p, L"framesX"),   IntParam(p, L"framesY"), FloatParam(p, L"ox", 0),
           FloatParam(p, L"oy", 0), FloatParam(p, L"scale", 1)};
    // Without a frame count the grid is taken as full: framesX 4 and framesY 2 give 8 frames,
    // framesX alone gives one row, and no values at all give a single frame.
    if (g.frames == 0) {
        g.frames = std::max(g.across, 1);
        if (g.down >= 1)
            g.frames *= g.down;
    }
    if (g.across == 0) {
        // With rows but no columns, 10 frames in 3 rows become 4 columns. With neither, the frames
        // lie in one row.
        if (g.down != 0) {
            g.across = CeilDiv(g.frames, g.down);
        } else {
            g.down = 1;
            g.across = g.frames;
        }
    } else if (g.down == 0) {
        g.down = CeilDiv(g.frames, g.across);
    }
    return g;
}

// Grid comes by value, so the sizes filled in here stay local. A width or height of 0 takes the
// texture's full size; without a texture it stays 0.
AnimationData MakeData(ITexture* texture, Grid g) {
    if (texture && g.w == 0)
        g.w = texture->GetWidth();
    if (texture && g.h == 0)
        g.h = texture->GetHeight();
    AnimationData data;
    data.Initialize(texture, g.x, g.y, g.w, g.h, g.frames, g.across, g.down);
    data.ox = g.ox;
    data.oy = g.oy;
    // Scaled after Initialize and cut to whole units: a width of 33 at scale 0.5 becomes 16. The
    // grid passed to Initialize is unscaled, so scale alters only these two fields.
    data.width = static_cast<int>(static_cast<float>(data.width) * g.scale);
    data.height = static_cast<int>(static_cast<float>(data.height) * g.scale);
    return data;
}

// A frame grid of a picture of its own; without a texture when the picture did not decode.
AnimationResource* WithOwnTexture(const ResourceParams& params, ITexture* own) {
    // The constructor takes ownership before SetData runs. The new data names the same texture, so
    // SetData keeps it.
    auto* animation = new AnimationResource(params, own);
    animation->SetData(MakeData(own, ReadGrid(params)));
    return animation;
}

// A picture decoded beside the main thread, waiting to be uploaded.
struct PreparedPicture : PreparedFile {
    gl::TexturePixels pixels;
};

} // namespace

// Starts as one frame covering the whole owned picture, or a fixed size when there is none, so the
// data is filled even before a maker calls SetData.
AnimationResource::AnimationResource(const ResourceParams& params, ITexture* ownedTexture)
    : IResource(params), m_owned(ownedTexture) {
    const int w = m_owned ? m_owned->GetWidth() : AnimationData::kSizeWithoutTexture;
    const int h = m_owned ? m_owned->GetHeight() : AnimationData::kSizeWithoutTexture;
    m_data.Initialize(m_owned, 0, 0, w, h, 1, 1, 1);
}

AnimationResource::~AnimationResource() {
    delete m_owned;
}

// The owned texture survives only if the new data still points at it. Passing data with another
// texture, or with null, deletes it and invalidates earlier copies of the data that refer to it.
void AnimationResource::SetData(const AnimationData& data) {
    if (m_owned && data.texture != m_owned) {
        delete m_owned;
        m_owned = nullptr;
    }
    m_data = data;
}

Texture* TextureMaker::CreateTextureFromFileInMemory(const ResourceParams& params, const unsigned char* data,
                                                     int size) {
    // The unique_ptr frees the half-made texture on the failure path; release hands it to the
    // caller only once it is filled.
    auto texture = std::make_unique<Texture>(params);
    if (!texture->CreateFromFileInMemory(data, size, 0, 0, 0))
        return nullptr;
    return texture.release();
}

Texture* TextureMaker::CreateTextureFromSurface(const ResourceParams& params, Surface* surface) {
    if (!surface)
        return nullptr;
    auto texture = std::make_unique<Texture>(params);
    if (!texture->CreateFromSurface(*surface))
        return nullptr;
    return texture.release();
}

IResource* TextureMaker::Create(const ResourceParams& params, IIOStream* stream) {
    QEL::Array<unsigned char> bytes;
    if (!ReadRest(stream, bytes))
        return nullptr;
    return CreateTextureFromFileInMemory(params, bytes.Data(), bytes.Count());
}

bool TextureMaker::Prepares(const ResourceParams&) const {
    return true;
}

// Reads the picture's dimensions without decoding it and returns the memory its pixels will take:
// 1024 x 512 gives 2,097,152 bytes. Returns 0 when the size cannot be read. Widening before the
// multiplication keeps large pictures from overflowing int.
std::size_t TextureMaker::PreparedBytes(const unsigned char* bytes, int size) const {
    int width = 0;
    int height = 0;
    if (size <= 0 || !img::Image::ReadSize(bytes, static_cast<std::size_t>(size), width, height))
        return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kDecodedBytesPerPixel;
}

// Returns an object even when decoding fails; whether the pixels are usable is settled in Finish,
// by CreateFromPixels.
std::unique_ptr<PreparedFile> TextureMaker::Prepare(const unsigned char* bytes, int size) const {
    auto picture = std::make_unique<PreparedPicture>();
    picture->pixels = Texture::Decode(bytes, size);
    return picture;
}

// Owns the prepared pixels, which are freed on return, after the upload. The cast is unchecked, so
// `prepared` must come from this maker's Prepare or be null.
IResource* TextureMaker::Finish(const ResourceParams& params, std::unique_ptr<PreparedFile> prepared) {
    const auto* picture = static_cast<const PreparedPicture*>(prepared.get()); // what Prepare gave
    auto texture = std::make_unique<Texture>(params);
    if (!picture || !texture->CreateFromPixels(picture->pixels))
        return nullptr;
    return texture.release();
}

// Refills the existing object instead of making a new one. A resource of another type, or a stream
// that cannot be read, returns false before the texture is touched.
bool TextureMaker::Restore(IResource* resource, const ResourceParams&, IIOStream* stream) {
    auto* texture = dynamic_cast<Texture*>(resource);
    QEL::Array<unsigned char> bytes;
    if (!texture || !ReadRest(stream, bytes))
        return false;
    return texture->CreateFromFileInMemory(bytes.Data(), bytes.Count(), 0, 0, 0);
}

IResource* AnimationMaker::Create(const ResourceParams& params, IIOStream* stream) {
    const WString& textureName = params.GetParamValue(L"texture");
    if (textureName.Length() > 0) {
        // A name that is not registered, or names something that is not a texture, gives no texture.
        ITexture* texture = GetResource<ITexture>(textureName.Str());
        // The null owner marks the texture as borrowed, so neither SetData nor the destructor
        // deletes it. The animation is made even when the lookup found nothing.
        auto* animation = new AnimationResource(params, nullptr);
        animation->SetData(MakeData(texture, ReadGrid(params)));
        return animation;
    }
    if (params.GetParamValue(L"path").Length() == 0 || !stream)
        return nullptr;
    return WithOwnTexture(params, static_cast<Texture*>(TextureMaker().Create(params, stream)));
}

// Must agree with the branches of Create: a named texture wins over a path and has no file of its
// own to decode.
bool AnimationMaker::Prepares(const ResourceParams& params) const {
    return params.GetParamValue(L"texture").Length() == 0 && params.GetParamValue(L"path").Length() > 0;
}

std::size_t AnimationMaker::PreparedBytes(const unsigned char* bytes, int size) const {
    return TextureMaker().PreparedBytes(bytes, size);
}

std::unique_ptr<PreparedFile> AnimationMaker::Prepare(const unsigned char* bytes, int size) const {
    return TextureMaker().Prepare(bytes, size);
}

// A null from the texture maker passes through the cast unchanged and yields an animation without
// a texture.
IResource* AnimationMaker::Finish(const ResourceParams& params, std::unique_ptr<PreparedFile> prepared) {
    return WithOwnTexture(params, static_cast<Texture*>(TextureMaker().Finish(params, std::move(prepared))));
}

bool AnimationMaker::Restore(IResource* resource, const ResourceParams& params, IIOStream* stream) {
    auto* animation = dynamic_cast<AnimationResource*>(resource);
    if (!animation)
        return false;
    const WString& textureName = params.GetParamValue(L"texture");
    if (textureName.Length() > 0) {
        // Only the texture pointer is looked up afresh; frame layout, offsets and scaled size are
        // kept. This succeeds even if the name now finds nothing, leaving the texture null.
        AnimationData data = animation->GetData();
        data.texture = GetResource<ITexture>(textureName.Str());
        animation->SetData(data);
        return true;
    }
    // An animation whose picture never decoded owns no texture to refill, so it reports failure
    // here.
    if (params.GetParamValue(L"path").Length() == 0 || !stream || !animation->GetOwnedTexture())
        return false;
    return TextureMaker().Restore(animation->GetOwnedTexture(), params, stream);
}

// The stream is unused: the cube gets its parameters at construction and loads through its own
// Create, which Restore calls again on the same object.
IResource* TextureCubeMaker::Create(const ResourceParams& params, IIOStream*) {
    auto cube = std::make_unique<TextureCubeGL>(params);
    return cube->Create() ? cube.release() : nullptr;
}

bool TextureCubeMaker::Restore(IResource* resource, const ResourceParams&, IIOStream*) {
    auto* cube = dynamic_cast<TextureCubeGL*>(resource);
    return cube && cube->Create();
}

void RegisterImageMakers() {
    ResourceMakers::Register("texture", std::make_unique<TextureMaker>());
    ResourceMakers::Register("texturecube", std::make_unique<TextureCubeMaker>());
    ResourceMakers::Register("animation", std::make_unique<AnimationMaker>());
}

// Returns a copy that does not own its texture, so it must not be drawn with after the animation
// or the texture is deleted.
AnimationData GetAnimResource(const char* name) {
    const auto* animation = GetResource<AnimationResource>(name);
    return animation ? animation->GetData() : AnimationData();
}

AnimationData GetAnimResource(const wchar_t* name) {
    const auto* animation = GetResource<AnimationResource>(name);
    return animation ? animation->GetData() : AnimationData();
}
