/*
 * Builds a font from a texture and raw bytes that the registry already knows, and finds finished
 * fonts by name. Create resolves both resources before it allocates anything, then loads, remaps
 * and scales in that order, each step rewriting the glyphs that the one before left.
 */
#include "render/text/FontMaker.h"

#include "core/containers/Singleton.h"
#include "core/io/MemoryStream.h"
#include "core/resources/RawResource.h"
#include "core/resources/Resources.h"
#include "core/text/StringUtil.h"
#include "render/device/Texture.h"
#include "render/text/Font.h"

namespace {

// The fallback stands in for an empty value only; any other text goes through the conversion.
int IntParam(ResourceParams const& params, wchar_t const* name, int fallback) {
    CString<wchar_t> const& value = params.GetParamValue(name);
    return value.IsEmpty() ? fallback : QEL::wtoi(value.Str());
}

float FloatParam(ResourceParams const& params, wchar_t const* name, float fallback) {
    CString<wchar_t> const& value = params.GetParamValue(name);
    return value.IsEmpty() ? fallback : static_cast<float>(QEL::wtof(value.Str()));
}

} // namespace

IResource* FontMaker::Create(ResourceParams const& params, IIOStream* /*stream*/) {
    CString<wchar_t> const& data = params.GetParamValue(L"data");
    CString<wchar_t> const& image = params.GetParamValue(L"image");
    if (params.GetParamValue(L"name").IsEmpty() || data.IsEmpty() || image.IsEmpty())
        return nullptr;
    Resources* registry = Singleton<Resources>::GetInstance();
    // The cast gives null for a resource of another kind as well as for a null one, so one test
    // below covers both.
    auto* texture = dynamic_cast<ITexture*>(registry->Get(image.Str()));
    auto* raw = dynamic_cast<RawResource*>(registry->Get(data.Str()));
    if (!texture || !raw)
        return nullptr;

    auto* font = new BitMapFont(params, texture);
    MemoryStream bytes(raw->GetData(), raw->GetSize());
    font->Load(bytes);
    const int srcW = IntParam(params, L"srcW", 0);
    const int srcH = IntParam(params, L"srcH", 0);
    // Without a positive width and height the coordinates stay as read, relative to the whole
    // texture.
    if (srcW > 0 && srcH > 0)
        font->SetTexturePacking(IntParam(params, L"x", 0), IntParam(params, L"y", 0), srcW, srcH);
    // Scaling must follow Load, which would overwrite its result.
    font->ScaleGlyphs(FloatParam(params, L"scale", 1));
    return font;
}

Font* GetFontResource(wchar_t const* name) {
    return dynamic_cast<Font*>(Singleton<Resources>::GetInstance()->Get(name));
}

Font* GetFontResource(char const* name) {
    return dynamic_cast<Font*>(Singleton<Resources>::GetInstance()->Get(name));
}
