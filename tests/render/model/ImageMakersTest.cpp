/*
 * Makes textures, animations and cube textures through their makers and checks sizes, frame grids,
 * texture coordinates and what failures leave behind. Pictures are PNGs encoded in memory by Png,
 * with a seed that makes their pixels tell them apart. The fixture registers a 256 by 128 texture
 * called sheet in the shared Resources, where animations look up textures by name, and its
 * destructor purges that registry so nothing carries over to the next test. The last test runs a
 * whole resource script through the loader and compares the pixels, read back by ReadTexture, with
 * pictures made one at a time.
 */
#include "render/model/ImageMakers.h"

#include "core/io/MemoryStream.h"
#include "core/resources/RawResource.h"
#include "core/resources/ResourceLoader.h"
#include "platform/assets/AssetManager.h"
#include "platform/assets/Files.h"
#include "render/device/Texture.h"
#include "support/DrawTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// A picture whose pixels all differ from those of another picture of another `seed`; opaque ones have no alpha.
std::vector<unsigned char> Png(int width, int height, int seed = 0, bool opaque = false) {
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * channels, 200);
    // Seed 0 leaves a plain picture of 200s. Otherwise the bytes climb by 7 and wrap, i / 4096
    // shifts the pattern as it goes on, and seed * 50 sets pictures apart: the first byte is 50
    // for seed 1 and 100 for seed 2.
    for (size_t i = 0; seed != 0 && i < rgba.size(); ++i)
        rgba[i] = static_cast<unsigned char>(i * 7 + i / 4096 + seed * 50);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer the first call only works out the size; the second writes into a buffer of
    // that size.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<unsigned char> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    return out;
}

ResourceParams Params(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> pairs) {
    ResourceParams p;
    for (const auto& [name, value] : pairs)
        p.AddParam(name, value);
    return p;
}

// A texture's pixels, read back through a framebuffer, RGBA rows from the bottom.
std::vector<unsigned char> ReadTexture(const ITexture& texture) {
    // The caller's framebuffer is put back at the end, so drawing after a readback goes where it
    // went before.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.GetId(), 0);
    std::vector<unsigned char> pixels(static_cast<size_t>(texture.GetWidth()) * texture.GetHeight() * 4);
    glReadPixels(0, 0, texture.GetWidth(), texture.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

class ImageMakersTest : public DrawTest {
public:
    ImageMakersTest() {
        // The makers must be registered first, or Find has no texture maker to give.
        RegisterImageMakers();
        const std::vector<unsigned char> png = Png(256, 128);
        MemoryStream stream(png.data(), static_cast<int>(png.size()));
        sheet = ResourceMakers::Find("texture")->Create(Params({{L"name", L"sheet"}, {L"type", L"texture"}}), &stream);
        Singleton<Resources>::GetInstance()->Add(sheet);
    }
    // Runs before the DrawTest destructor, so the registry is emptied while the base part of the
    // fixture still exists.
    ~ImageMakersTest() override { Singleton<Resources>::GetInstance()->Purge(); }

    static AnimationData Make(ResourceParams params, IIOStream* stream = nullptr) {
        std::unique_ptr<IResource> made(AnimationMaker().Create(params, stream));
        // The data is copied out before made deletes the resource. A null or different resource
        // gives default data, which is how the tests see that nothing was made.
        auto* animation = dynamic_cast<AnimationResource*>(made.get());
        return animation ? animation->GetData() : AnimationData();
    }

    IResource* sheet = nullptr;
};

} // namespace

TEST_F(ImageMakersTest, DerivesTheFrameGridFromWhatIsGiven) {
    struct Case {
        const wchar_t *frames, *across, *down;
        int expectedFrames, expectedAcross, expectedDown;
    };
    // A missing number is worked out from the others, rounded up: 10 frames at 4 across need 3
    // rows, 7 frames in 2 rows need 4 across, and a grid of 4 by 2 gives 8 frames.
    const Case cases[] = {
        {L"10", L"4", L"", 10, 4, 3}, {L"10", L"", L"", 10, 10, 1}, {L"", L"", L"", 1, 1, 1},
        {L"", L"4", L"2", 8, 4, 2},   {L"7", L"", L"2", 7, 4, 2},
    };
    for (const Case& c : cases) {
        const AnimationData a = Make(Params({{L"name", L"a"},
                                             {L"texture", L"sheet"},
                                             {L"frames", c.frames},
                                             {L"framesX", c.across},
                                             {L"framesY", c.down}}));
        EXPECT_EQ(a.frames, c.expectedFrames);
        EXPECT_EQ(a.framesX, c.expectedAcross);
        EXPECT_EQ(a.framesY, c.expectedDown);
    }
}

TEST_F(ImageMakersTest, UsesARegisteredTextureOrOneOfItsOwn) {
    const AnimationData half = Make(Params({{L"name", L"a"}, {L"texture", L"sheet"}, {L"scale", L"0.5"}}));
    EXPECT_EQ(half.texture, sheet);
    // Scale halves the size from 256 by 128 but not the part of the texture that is shown, so du
    // and dv stay 1.
    EXPECT_EQ(half.width, 128);
    EXPECT_EQ(half.height, 64);
    EXPECT_FLOAT_EQ(half.du, 1);
    EXPECT_FLOAT_EQ(half.dv, 1);

    // A name of nothing, or of something that is not a texture, gives no texture.
    Singleton<Resources>::GetInstance()->Add(new RawResource(Params({{L"name", L"words"}, {L"type", L"raw"}}), 4));
    for (const wchar_t* name : {L"nothing", L"words"}) {
        const AnimationData none = Make(Params({{L"name", L"a"}, {L"texture", name}, {L"x", L"16"}, {L"w", L"8"}}));
        EXPECT_EQ(none.texture, nullptr);
        EXPECT_FLOAT_EQ(none.u, 0.5f); // reckoned against 32 x 32
        EXPECT_FLOAT_EQ(none.du, 0.25f);
    }

    // With a path and a stream the animation decodes a texture of its own and keeps it, instead of
    // looking one up in the registry.
    const std::vector<unsigned char> png = Png(64, 32);
    MemoryStream stream(png.data(), static_cast<int>(png.size()));
    std::unique_ptr<IResource> made(
        AnimationMaker().Create(Params({{L"name", L"own"}, {L"path", L"own.png"}, {L"framesX", L"2"}}), &stream));
    auto* own = dynamic_cast<AnimationResource*>(made.get());
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->GetOwnedTexture(), nullptr);
    EXPECT_EQ(own->GetData().width, 64);
    EXPECT_EQ(own->GetOwnedTexture()->GetWidth(), 64);

    const unsigned char junk[] = {1, 2, 3, 4};
    MemoryStream bad(junk, 4);
    const AnimationData broken = Make(Params({{L"name", L"b"}, {L"path", L"b.png"}}), &bad);
    EXPECT_EQ(broken.texture, nullptr);
    EXPECT_EQ(broken.width, 0);
    EXPECT_EQ(Make(Params({{L"name", L"c"}, {L"path", L"c.png"}})).frames, 0); // no stream: not made
}

TEST_F(ImageMakersTest, TexturesDecodeOrAreNotMadeAndRestoreInPlace) {
    // The opening bytes look like a PNG and then stop, so a good start is not enough to get a
    // texture.
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', 0, 0};
    MemoryStream bad(junk, sizeof junk);
    EXPECT_EQ(TextureMaker().Create(Params({{L"name", L"t"}}), &bad), nullptr);
    EXPECT_EQ(TextureMaker().Create(Params({{L"name", L"t"}}), nullptr), nullptr);

    // The new context knows none of the old textures. The device is restored first, then the maker
    // fills the existing object again, so pointers to it held elsewhere stay good.
    gl.Recreate();
    graphics->Restore();
    const std::vector<unsigned char> png = Png(256, 128);
    MemoryStream stream(png.data(), static_cast<int>(png.size()));
    EXPECT_TRUE(ResourceMakers::Find("texture")->Restore(sheet, sheet->GetParams(), &stream));
    EXPECT_EQ(static_cast<IResource*>(GetResource<Texture>("sheet")), sheet); // the same object, filled again
    EXPECT_NE(dynamic_cast<Texture*>(sheet)->GetId(), 0u);
}

TEST_F(ImageMakersTest, LooksAnimationsUpByNameAndTypeOnly) {
    Singleton<Resources>::GetInstance()->Add(AnimationMaker().Create(
        Params({{L"name", L"coin"}, {L"type", L"animation"}, {L"texture", L"sheet"}}), nullptr));
    EXPECT_EQ(GetAnimResource("coin").texture, sheet);
    EXPECT_EQ(GetAnimResource(L"coin").width, 256);
    EXPECT_EQ(GetAnimResource("sheet").texture, nullptr); // a texture, not an animation
    EXPECT_EQ(GetAnimResource("nothing").frames, 0);
}

TEST_F(ImageMakersTest, CubeTexturesComeFromTheirSixFacesAndAreRebuiltAfterALostContext) {
    TempDir dir;
    const std::vector<unsigned char> png = Png(4, 4);
    const std::string path = dir.File("face.png");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // maker reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    ResourceParams params = Params({{L"name", L"sky"}, {L"type", L"texturecube"}});
    for (const wchar_t* face : {L"negx", L"posx", L"negy", L"posy", L"negz", L"posz"})
        params.AddParam(face, std::wstring(path.begin(), path.end()).c_str());
    IResourceMaker* maker = ResourceMakers::Find("texturecube");
    ASSERT_NE(maker, nullptr);
    // No stream is passed: a cube needs six pictures, and the maker finds them through the face
    // parameters.
    std::unique_ptr<IResource> cube(maker->Create(params, nullptr));
    auto* texture = dynamic_cast<TextureCubeGL*>(cube.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(glIsTexture(texture->GetId()));

    gl.Recreate();
    graphics->Restore();
    EXPECT_FALSE(glIsTexture(texture->GetId())); // lost with the context
    EXPECT_TRUE(maker->Restore(cube.get(), params, nullptr));
    EXPECT_TRUE(glIsTexture(texture->GetId()));

    // With one face naming no file and the other five not given, no cube is made.
    ResourceParams missing = Params({{L"name", L"sky"}, {L"negx", L"nowhere.png"}});
    EXPECT_EQ(maker->Create(missing, nullptr), nullptr);
}

// The loader decodes pictures on worker threads, several at once, and makes them out of turn; what it registers must
// be what making each entry alone, in order, gives.
TEST_F(ImageMakersTest, LoadingDecodesPicturesSideBySideAsEachWouldBeAlone) {
    // Drops the fixture's sheet so the registry holds just what the script loads.
    Singleton<Resources>::GetInstance()->Purge();
    TempDir dir;
    // The file layer and the asset manager each have a root to set, so both are pointed at the
    // same temporary folder.
    Engine::Files::Get().SetAssetRoot(dir.File("assets"));
    Assets::Manager::Default().SetRoot(dir.File("assets"));
    struct Picture {
        const char* file;
        std::vector<unsigned char> bytes;
    };
    const unsigned char junk[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
    // Two large pictures need more memory together than the loader lets decodes hold at once.
    const Picture pictures[] = {
        {"a.png", Png(64, 32, 1)},
        {"big1.png", Png(2048, 1100, 2, true)},
        {"big2.png", Png(2048, 1100, 3, true)},
        {"b.png", Png(16, 48, 4, true)},
        {"own.png", Png(32, 8, 5)},
        {"junk.png", std::vector<unsigned char>(std::begin(junk), std::end(junk))},
    };
    for (const Picture& p : pictures)
        dir.Write(std::string("assets/") + p.file, std::string(p.bytes.begin(), p.bytes.end()));
    dir.Write("assets/words.txt", "words");
    // Textures, a raw file and animations are mixed, a_part needs a to exist first, and junk.png
    // is used both as a texture and as an animation's own picture.
    const XMLParser doc{WString(L"<R><S>"
                                L"<Resource type='texture' name='a' path='a.png'/>"
                                L"<Resource type='animation' name='a_part' texture='a' x='16' w='16'/>"
                                L"<Resource type='texture' name='big1' path='big1.png'/>"
                                L"<Resource type='raw' name='words' path='words.txt'/>"
                                L"<Resource type='texture' name='big2' path='big2.png'/>"
                                L"<Resource type='texture' name='b' path='b.png'/>"
                                L"<Resource type='animation' name='own' path='own.png' framesX='2'/>"
                                L"<Resource type='texture' name='junk' path='junk.png'/>"
                                L"<Resource type='animation' name='junk_own' path='junk.png'/>"
                                L"<Resource type='texture' name='nowhere' path='nowhere.png'/>"
                                L"</S></R>")};
    ResourceScript script;
    script.AddNode(doc.FindNode(L"R/S"));
    // Whatever the workers do must be finished when this returns, since the checks below read the
    // registry at once.
    LoadResources(script);

    // The yardstick: the same bytes decoded by TextureMaker on this thread, with no loader
    // involved.
    const auto alone = [&](const char* file) {
        for (const Picture& p : pictures)
            if (std::string(p.file) == file) {
                MemoryStream stream(p.bytes.data(), static_cast<int>(p.bytes.size()));
                return std::unique_ptr<IResource>(TextureMaker().Create(ResourceParams(), &stream));
            }
        return std::unique_ptr<IResource>();
    };
    const std::pair<const char*, const char*> textures[] = {
        {"a", "a.png"}, {"big1", "big1.png"}, {"big2", "big2.png"}, {"b", "b.png"}};
    for (const auto& [name, file] : textures) {
        const auto* loaded = GetResource<Texture>(name);
        const std::unique_ptr<IResource> expected = alone(file);
        ASSERT_NE(loaded, nullptr) << name;
        const auto& made = dynamic_cast<const Texture&>(*expected);
        EXPECT_EQ(loaded->GetWidth(), made.GetWidth()) << name;
        EXPECT_EQ(loaded->GetHeight(), made.GetHeight()) << name;
        // big1 and big2 are both 2048 by 1100, so the sizes above would not show one swapped for
        // the other; their pixels, made from seeds 2 and 3, do.
        EXPECT_EQ(ReadTexture(*loaded), ReadTexture(made)) << name;
    }
    EXPECT_EQ(GetAnimResource("a_part").texture, GetResource<Texture>("a")); // made after the texture it uses
    // 16 / 64 is 0.25. Without its texture the animation would be reckoned against 32 and give
    // 0.5, so this also shows that a was ready in time.
    EXPECT_FLOAT_EQ(GetAnimResource("a_part").u, 0.25f);
    const auto* own = GetResource<AnimationResource>("own");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->GetOwnedTexture(), nullptr);
    EXPECT_EQ(ReadTexture(*own->GetOwnedTexture()), ReadTexture(dynamic_cast<const Texture&>(*alone("own.png"))));
    EXPECT_EQ(own->GetData().width, 32);
    EXPECT_EQ(GetTextResource("words"), L"words");

    // Failures as when made alone: a picture that does not decode is no texture, and its animation has none.
    EXPECT_EQ(Singleton<Resources>::GetInstance()->Get("junk"), nullptr);
    EXPECT_EQ(Singleton<Resources>::GetInstance()->Get("nowhere"), nullptr);
    // An animation is registered even when its picture fails to decode, so code that uses one must
    // expect a null texture.
    ASSERT_NE(GetResource<AnimationResource>("junk_own"), nullptr);
    EXPECT_EQ(GetAnimResource("junk_own").texture, nullptr);
}
