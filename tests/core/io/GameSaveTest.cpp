/*
 * Tests the profile store on a real temporary directory: file naming, saving and loading, the
 * layout of the index, and the handling of damaged or unwritable files. Each profile has its own
 * .sav file, and system.sav is the index that lists them. Open replaces the singleton with a new
 * one over the same directory, so results after it come from disk. Several tests edit the files
 * directly between opens and check what the store still accepts.
 */
#include "core/io/GameSave.h"

#include "core/crypto/CipherRC4.h"
#include "core/io/MemoryStream.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr uint32_t kVersion = 3;
const unsigned char kKeyA[GameSave::kKeyLength] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                   11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// Shares no byte with key A, so the layout test can tell the two apart by their first bytes, 1 and
// 21.
const unsigned char kKeyB[GameSave::kKeyLength] = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                                   31, 32, 33, 34, 35, 36, 37, 38, 39, 40};

class GameSaveTest : public ::testing::Test {
protected:
    void SetUp() override { Open(kVersion); }
    void TearDown() override { GameSave::Destroy(); }

    // The old instance must go first, so that Initialize starts without remembered profiles.
    // Passing another version imitates a game that expects a different index format.
    GameSave& Open(uint32_t version) {
        GameSave::Destroy();
        GameSave::GetInstance()->Initialize(m_dir.Path().string().c_str(), version, kKeyA, kKeyB);
        return *GameSave::GetInstance();
    }

    // The profile's bytes, or "(none)" when it does not load.
    std::string Profile(char const* name, bool* damaged = nullptr) {
        // The stream has room for 65,536 bytes; GetSize gives the length that was loaded, so the
        // text may contain zero bytes.
        MemoryStream out(FileName("out"), 0, 1 << 16, IIOStream::kReadWrite);
        if (!GameSave::GetInstance()->Load(name, &out, damaged))
            return "(none)";
        return {reinterpret_cast<char const*>(out.GetData()), static_cast<size_t>(out.GetSize())};
    }

    TempDir m_dir;
};

TEST_F(GameSaveTest, FileNamesStayInsideTheDirectory) {
    // Names are lower-cased and cut to 64 characters. "System" gains an underscore because
    // system.sav is taken by the index. Names with a slash or backslash, with a leading dot, or
    // without any characters give an empty file name.
    const struct {
        std::string name;
        std::string file;
    } cases[] = {
        {"Alice", "alice"},
        {"System", "system_"},
        {std::string(70, 'x'), std::string(64, 'x')},
        {"../escape", ""},
        {"a/b", ""},
        {"a\\b", ""},
        {".hidden", ""},
        {"", ""},
        {"Two Words", "two words"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GameSave::GetInstance()->GetSaveFileName(c.name.c_str()).Str(), c.file.c_str()) << c.name;
    // A name without a valid file name is refused before anything is written, so no file appears
    // beside the directory.
    EXPECT_FALSE(GameSave::GetInstance()->Save("../escape", "x", 1));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path().parent_path() / "escape.sav"));
}

TEST_F(GameSaveTest, ProfilesComeBackAndAnEditedOneIsDropped) {
    GameSave& store = *GameSave::GetInstance();
    ASSERT_TRUE(store.Save("Alice", "alice's progress", 16));
    ASSERT_TRUE(store.Save("Bob", "bob", 3));
    ASSERT_TRUE(store.Save("alice", "newer", 5)); // the same profile: its record is replaced
    // Three saves but two profiles, because "Alice" and "alice" share a file name.
    EXPECT_EQ(Open(kVersion).GetProfileCount(), 2);
    EXPECT_EQ(Profile("ALICE"), "newer");
    EXPECT_EQ(Profile("Bob"), "bob");
    EXPECT_EQ(Profile("Carol"), "(none)");
    EXPECT_NE(m_dir.Read("bob.sav"), "bob"); // enciphered

    std::string edited = m_dir.Read("alice.sav");
    // Flips a single bit. The file keeps its length, so only a check of the contents can notice
    // the change.
    edited[2] = static_cast<char>(edited[2] ^ 1);
    m_dir.Write("alice.sav", edited);
    bool damaged = false;
    EXPECT_EQ(Profile("Alice", &damaged), "(none)");
    EXPECT_TRUE(damaged);
    // A damaged profile is removed along with its index record, which is why the count after
    // reopening falls to 1.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("alice.sav")));
    EXPECT_EQ(Open(kVersion).GetProfileCount(), 1);
    // The flag still holds true from the load before; a good load has to set it back to false.
    EXPECT_EQ(Profile("Bob", &damaged), "bob");
    EXPECT_FALSE(damaged);

    EXPECT_TRUE(GameSave::GetInstance()->Delete("Bob"));
    EXPECT_EQ(Profile("Bob"), "(none)");
}

// The index as the format lays it out: the header enciphered under its own digest, the digest, then each record
// enciphered under key B.
TEST_F(GameSaveTest, TheIndexFollowsItsLayout) {
    ASSERT_TRUE(GameSave::GetInstance()->Save("Alice", "abc", 3));
    std::string index = m_dir.Read("system.sav");
    // A header of 88 bytes, a digest of 20, and one record of 88.
    ASSERT_EQ(index.size(), 88u + 20u + 88u);
    auto* bytes = reinterpret_cast<unsigned char*>(index.data());
    CipherRC4 cipher;
    // The digest at offset 88 is the key for the header, and its byte 9 says how many keystream
    // bytes to drop. RC4 is its own inverse, so Encrypt deciphers here.
    cipher.Initialize(bytes + 88, 20, bytes[88 + 9]);
    cipher.Encrypt(bytes, 88);
    // Reads four bytes, lowest first.
    const auto u32 = [&](int at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
    // The header holds its own size at 0, the version at 4 and the record count at 12. Key A
    // starts at 16 and key B 20 bytes later, at 36.
    EXPECT_EQ(u32(0), 88);
    EXPECT_EQ(u32(4), 3);
    EXPECT_EQ(u32(12), 1);
    EXPECT_EQ(bytes[16], 1);
    EXPECT_EQ(bytes[36], 21);
    // The records use a keystream of their own, so the cipher is set up afresh, dropping kKeyB[3]
    // = 24 bytes. They start at 88 + 20 = 108.
    cipher.Initialize(kKeyB, 20, kKeyB[3]);
    cipher.Encrypt(bytes + 108, 88);
    // A record also begins with its size, followed by the file name in lower case.
    EXPECT_EQ(u32(108), 88);
    EXPECT_STREQ(reinterpret_cast<char const*>(bytes + 112), "alice");
}

TEST_F(GameSaveTest, AnIndexThatDoesNotCheckOutMeansNoProfiles) {
    ASSERT_TRUE(GameSave::GetInstance()->Save("Alice", "abc", 3));
    ASSERT_TRUE(GameSave::GetInstance()->Save("Bob", "def", 3));
    const std::string index = m_dir.Read("system.sav");
    EXPECT_EQ(Open(kVersion + 1).GetProfileCount(), 0);

    // The header is untouched and still promises two records, but only one follows.
    m_dir.Write("system.sav", index.substr(0, index.size() - 88)); // one record short of its count
    EXPECT_EQ(Open(kVersion).GetProfileCount(), 0);
    std::string edited = index;
    // Byte 5 belongs to the version field. A flipped bit in a stream cipher flips the same bit of
    // the plain text, so version 3 would read as 3 + 256 = 259.
    edited[5] = static_cast<char>(edited[5] ^ 1);
    m_dir.Write("system.sav", edited);
    EXPECT_EQ(Open(kVersion).GetProfileCount(), 0);
    // With the original bytes back, both profiles are listed again: refusing an index does not
    // destroy what it describes.
    m_dir.Write("system.sav", index);
    EXPECT_EQ(Open(kVersion).GetProfileCount(), 2);
}

TEST_F(GameSaveTest, AFailedWriteIsReported) {
    // A regular file occupies the directory's path, so no file can be created beneath it.
    m_dir.Write("blocked", "a file where the directory should be");
    GameSave::GetInstance()->Initialize(m_dir.File("blocked").c_str(), kVersion, kKeyA, kKeyB);
    EXPECT_FALSE(GameSave::GetInstance()->Save("Alice", "abc", 3));
    EXPECT_FALSE(GameSave::GetInstance()->Save());
    // The profile whose save failed must not stay listed in memory either.
    EXPECT_EQ(GameSave::GetInstance()->GetProfileCount(), 0);
}

} // namespace
