/*
 * Checks path splitting and the stream classes for memory, disk files and assets, mostly at their
 * limits: short reads and writes, seeks outside the data, and closing a stream that is not theirs.
 * FileStream and AssetStream work as openers: Open() or CreateNew() hands out an IIOStream, which
 * goes back to the same object's Close(). The disk tests work inside a TempDir. Seeking is not
 * uniform across the classes, so the expected offsets cannot be carried over from one test to
 * another.
 */
#include "core/io/AssetStream.h"
#include "core/io/FileStream.h"
#include "core/io/MemoryStream.h"
#include "platform/assets/AssetManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileName, SplitsPaths) {
    // The directory keeps its trailing separator and backslashes become slashes. The extension
    // starts after the last dot, so "a.b.txt" splits into "a.b" and "txt", while ".hidden" is all
    // extension with an empty base name.
    struct Case {
        char const *path, *directory, *file, *extension, *base;
    } cases[] = {
        {"data\\levels\\a.b.txt", "data/levels/", "a.b.txt", "txt", "a.b"},
        {"noext", "", "noext", "", "noext"},
        {"c:file", "c:", "file", "", "file"},
        {"dir/", "dir/", "", "", ""},
        {".hidden", "", ".hidden", "hidden", ""},
    };
    for (Case c : cases) {
        const FileName name(c.path);
        EXPECT_EQ(name.GetDirectory(), c.directory) << c.path;
        EXPECT_EQ(name.GetFileName(), c.file) << c.path;
        EXPECT_EQ(name.GetExtension(), c.extension) << c.path;
        EXPECT_EQ(name.GetBaseName(), c.base) << c.path;
    }
    FileName name("x.sav");
    // The missing slash is added after the directory. Each setter replaces its own part and leaves
    // the other as it was.
    name.SetDirectory("saves");
    EXPECT_EQ(name.GetFullPath(), "saves/x.sav");
    name.SetFileName("y.dat");
    EXPECT_EQ(name.GetFullPath(), "saves/y.dat");
    EXPECT_EQ(name.GetBaseName(), "y");
}

TEST(MemoryStream, WindowIsNeverOverrun) {
    // Wraps memory owned by the caller, so the stream can never grow. From offset 8 only two of
    // the four bytes fit, and SetSize(50) leaves the size at 10.
    unsigned char memory[10] = {};
    MemoryStream window(memory, 10, IIOStream::kReadWrite);
    EXPECT_EQ(window.Seek(8, IIOStream::kSeekStart), 8);
    EXPECT_EQ(window.Write("abcd", 4), 2u);
    EXPECT_EQ(memory[9], 'b');
    EXPECT_EQ(window.Write("x", 1), 0u);
    EXPECT_TRUE(window.IsEndOfStream());
    EXPECT_EQ(window.Seek(-20, IIOStream::kSeekCurrent), 0);
    EXPECT_EQ(window.Seek(4, IIOStream::kSeekEnd), 6);
    unsigned char out[10];
    EXPECT_EQ(window.Read(out, 10), 4u);
    window.SetSize(50);
    EXPECT_EQ(window.GetSize(), 10);
}

TEST(MemoryStream, OwnedBufferGrowsUpToItsMaximum) {
    // A maximum of 0 means no limit here. This stream may also seek past its end: writing 3 bytes
    // at offset 3 makes the size 6.
    MemoryStream grow(FileName(), 0, 0, IIOStream::kReadWrite);
    grow.Seek(3, IIOStream::kSeekStart);
    EXPECT_EQ(grow.Write("xyz", 3), 3u);
    EXPECT_EQ(grow.GetSize(), 6);
    EXPECT_EQ(grow.GetData()[0], 0); // the gap is zero-filled
    EXPECT_EQ(grow.GetData()[5], 'z');

    // The maximum of 5 cuts the write of eight bytes short, and further writes return 0.
    MemoryStream capped(FileName(), 2, 5, IIOStream::kReadWrite);
    EXPECT_EQ(capped.Write("abcdefgh", 8), 5u);
    EXPECT_EQ(capped.GetSize(), 5);
    EXPECT_EQ(capped.Write("i", 1), 0u);
    // Shrinking moves an offset beyond the new size to the last remaining byte, not to the end:
    // from 5 to 1, so the next read gives 'b'.
    capped.SetSize(2);
    EXPECT_EQ(capped.GetOffset(), 1);
    unsigned char b = 0;
    EXPECT_EQ(capped.Read(&b, 1), 1u);
    EXPECT_EQ(b, 'b');
}

TEST(FileStream, WritesReadsAndClosesItsOwnFile) {
    TempDir dir;
    FileStream file;
    EXPECT_FALSE(file.Close(nullptr)); // never opened
    const std::string path = dir.File("saves/user.save");
    IIOStream* out = file.CreateNew(path.c_str());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Write("hello", 5), 5u);
    EXPECT_EQ(out->GetSize(), 5);
    EXPECT_EQ(out->Seek(1, IIOStream::kSeekStart), 1);
    MemoryStream other(FileName(), 0, 0, IIOStream::kRead);
    // Refusing a foreign stream leaves the open file alone, so closing the right one still
    // succeeds.
    EXPECT_FALSE(file.Close(&other));
    EXPECT_TRUE(file.Close(out));
    EXPECT_EQ(dir.Read("saves/user.save"), "hello");

    IIOStream* in = file.Open(path.c_str(), IIOStream::kRead);
    ASSERT_NE(in, nullptr);
    char text[8] = {};
    EXPECT_EQ(in->Read(text, 8), 5u);
    EXPECT_TRUE(in->IsEndOfStream());
    // Opening again closes the first file instead of losing it.
    EXPECT_NE(file.Open(path.c_str(), IIOStream::kReadWrite), nullptr);
    EXPECT_TRUE(file.IsWritable());
    EXPECT_EQ(file.Open(dir.File("missing").c_str(), IIOStream::kRead), nullptr);

    const std::string moved = dir.File("saves/moved.save");
    EXPECT_TRUE(file.Rename(path.c_str(), moved.c_str()));
    EXPECT_FALSE(file.Exists(path.c_str()));
    EXPECT_TRUE(file.Delete(moved.c_str()));
    EXPECT_EQ(file.CreateNew(dir.File("no/such/dir/file").c_str()), nullptr);
}

TEST(AssetStream, ReadsAssetsBelowTheRootOnly) {
    TempDir dir;
    dir.Write("assets/shaders/plain.vsh", "void main(){}");
    // This file exists just outside the root, so the refusals of it below come from the root check
    // and not from a missing file.
    dir.Write("secret.txt", "no");
    Assets::Manager manager(dir.File("assets"));
    AssetStream assets(manager);
    EXPECT_TRUE(assets.Exists("shaders/plain.vsh"));
    EXPECT_TRUE(assets.Exists(dir.File("assets/shaders/plain.vsh").c_str())); // a full path inside the root
    // Besides paths that leave the root, a directory and an empty name do not count as assets
    // either.
    for (char const* outside : {"../secret.txt", "shaders/../../secret.txt", "/etc/passwd", "shaders", ""})
        EXPECT_FALSE(assets.Exists(outside)) << outside;

    IIOStream* in = assets.Open("shaders/plain.vsh", IIOStream::kRead);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetSize(), 13);
    // Here kSeekEnd takes a signed distance: 13 - 4 = 9. MemoryStream counts a positive distance
    // back from the end instead.
    EXPECT_EQ(in->Seek(-4, IIOStream::kSeekEnd), 9);
    char tail[8] = {};
    EXPECT_EQ(in->Read(tail, 8), 4u);
    EXPECT_STREQ(tail, "(){}");
    EXPECT_EQ(in->GetOffset(), 13);
    EXPECT_EQ(in->Write("x", 1), 0u);
    // A seek past the end returns 0 and is not clamped to 13, unlike in a pack entry.
    EXPECT_EQ(in->Seek(99, IIOStream::kSeekStart), 0);
    EXPECT_TRUE(assets.Close(in));
    EXPECT_FALSE(assets.Close(in));
}

} // namespace
