/*
 * Checks Engine::Files on a temporary folder: names are looked up through an asset root and search
 * paths, and whole files are written, replaced and read. The lookup test uses the object that
 * Files::Get() hands out, so it sets the root and clears the search paths before adding its own.
 * The second test passes full paths to static calls.
 */
#include "platform/assets/Files.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Files, FindsThroughTheRootThenTheSearchPathsInOrder) {
    TempDir dir;
    dir.Write("shaders/a.vsh", "s");
    dir.Write("cube/a.vsh", "c");
    dir.Write("cube/face.png", "f");
    dir.Write("top.txt", "t");
    Engine::Files& files = Engine::Files::Get();
    files.SetAssetRoot(dir.Path().string());
    files.ClearSearchPaths();
    files.AddSearchPath("shaders");
    files.AddSearchPath("cube");
    files.AddSearchPath("shaders"); // already there: stays first
    // Both folders hold a.vsh. If the repeated AddSearchPath had moved shaders to the end, the
    // copy in cube would win here.
    EXPECT_EQ(files.FullPathForFilename("a.vsh"), dir.File("shaders/a.vsh"));
    EXPECT_EQ(files.FullPathForFilename("face.png"), dir.File("cube/face.png"));
    EXPECT_EQ(files.FullPathForFilename("top.txt"), dir.File("top.txt"));
    EXPECT_EQ(files.FullPathForFilename(dir.File("top.txt")), dir.File("top.txt"));
    EXPECT_EQ(files.FullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.FullPathForFilename("shaders"), ""); // a folder is not a file
}

TEST(Files, WritesWholeFilesAndReportsFailure) {
    TempDir dir;
    const std::string path = dir.File("user.save");
    ASSERT_TRUE(Engine::Files::WriteData(path, "first", 5));
    ASSERT_TRUE(Engine::Files::WriteData(path, "second", 6));
    std::string text;
    ASSERT_TRUE(Engine::Files::ReadString(path, text));
    EXPECT_EQ(text, "second");
    EXPECT_FALSE(Engine::Files::IsFile(path + ".new"));
    EXPECT_FALSE(Engine::Files::WriteData(dir.File("no/such/folder/x"), "x", 1));
    EXPECT_FALSE(Engine::Files::ReadString(dir.File("absent"), text));
    // text still held "second" from the read above, so a failed read has to empty its output.
    EXPECT_EQ(text, "");
}

} // namespace
