/*
 * Exercises pack files from both sides: packs written by PackWriter are read back through
 * FilePackStream, and packs assembled by hand probe the checks the reader makes. The fixture joins
 * the two: a test first puts media.pack on disk with WritePack() or SetBytes(), then loads it by
 * its name relative to the assets folder. Writer, reader and CraftPack() have to agree on one key
 * and one layout, which CraftPack() spells out as a 76-byte header, the enciphered directory and
 * then the entry data. MakePackKey() is tested apart from all this.
 */
#include "core/BuildSettings.h"
#include "core/crypto/CipherRC4.h"
#include "core/crypto/Hash.h"
#include "core/io/FilePackStream.h"
#include "core/io/FileStream.h"
#include "core/io/PackKey.h"
#include "core/io/PackWriter.h"
#include "platform/assets/AssetManager.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

// The text is 37 bytes long but the array has 38 with the terminator, so calls pass 37 and not
// sizeof(kKey).
const unsigned char kKey[] = "a key of thirty-seven bytes, for test";

class PackFile : public ::testing::Test {
protected:
    // Must stay declared before m_assets: members are initialized in declaration order, and the
    // initializer of m_assets calls m_dir.File().
    TempDir m_dir;
    Assets::Manager m_assets{m_dir.File("assets")};

    // An ASSERT in here returns from this helper only. The calling test runs on and then fails at
    // its own load.
    void WritePack(PackWriter const& writer) {
        FileStream file;
        IIOStream* out = file.CreateNew(m_dir.File("assets/media.pack").c_str());
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(writer.Write(out));
        file.Close(out);
    }
    std::string Bytes() const { return m_dir.Read("assets/media.pack"); }
    void SetBytes(std::string const& bytes) const { m_dir.Write("assets/media.pack", bytes); }
    // Reads from the current offset, so it expects a stream that has not been moved. The count
    // returned by Read() is not checked, but a short read leaves zero bytes at the end of the
    // string, which the callers' comparisons catch.
    static std::string ReadAll(IIOStream* in) {
        std::string out(static_cast<size_t>(in->GetSize()), '\0');
        in->Read(out.data(), static_cast<unsigned>(out.size()));
        return out;
    }
};

TEST_F(PackFile, WritesAndReadsEntries) {
    PackWriter writer(kKey, 37);
    std::string big;
    for (int i = 0; i < 5000; ++i)
        big += std::to_string(i * 7919 % 1000) + ",";
    ASSERT_TRUE(writer.Add("textures/a.png", "PNG bytes", 9));
    ASSERT_TRUE(writer.Add("levels.txt", big.data(), static_cast<int>(big.size())));
    ASSERT_TRUE(writer.Add("empty.bin", "", 0));
    WritePack(writer);

    FilePackStream pack(m_assets);
    ASSERT_TRUE(pack.LoadFilePack("media.pack", kKey, 37));
    EXPECT_EQ(pack.GetFileCount(), 3);
    // Names are listed with backslashes, whichever slash they were added with. Lookups take both
    // slashes but are case-sensitive.
    EXPECT_STREQ(pack.GetFileName(0), "textures\\a.png");
    EXPECT_EQ(pack.GetFileName(3), nullptr);
    EXPECT_TRUE(pack.Exists("textures/a.png"));
    EXPECT_TRUE(pack.Exists("textures\\a.png"));
    EXPECT_FALSE(pack.Exists("Textures/a.png"));
    EXPECT_EQ(pack.Open("Textures/a.png", IIOStream::kRead), nullptr);

    IIOStream* levels = pack.Open("levels.txt", IIOStream::kRead);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(ReadAll(levels), big);
    IIOStream* a = pack.Open("textures/a.png", IIOStream::kRead);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName().GetFullPath(), "textures/a.png");
    // Seeks are clamped to the entry's 9 bytes: -5 gives 0 and 19 gives 9. With kSeekEnd a
    // positive distance counts back from the end, so 3 gives 9 - 3 = 6 and leaves "tes" to read.
    EXPECT_EQ(a->Seek(-5, IIOStream::kSeekStart), 0);
    EXPECT_EQ(a->Seek(a->GetSize() + 10, IIOStream::kSeekStart), 9);
    EXPECT_TRUE(a->IsEndOfStream());
    EXPECT_EQ(a->Seek(3, IIOStream::kSeekEnd), 6);
    char tail[4] = {};
    EXPECT_EQ(a->Read(tail, 4), 3u);
    EXPECT_STREQ(tail, "tes");

    // A second stream on the same entry has its own offset: it still reads from byte 0 although
    // the first was moved to the end, and it survives the closing of the first.
    IIOStream* again = pack.Open("textures/a.png", IIOStream::kRead);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(pack.Close(a));
    EXPECT_FALSE(pack.Close(a)); // already given back
    EXPECT_EQ(ReadAll(again), "PNG bytes");
    FileStream stranger;
    EXPECT_FALSE(pack.Close(&stranger));
    EXPECT_TRUE(pack.Close(again));
    EXPECT_TRUE(pack.Close(levels));
    IIOStream* empty = pack.Open("empty.bin", IIOStream::kRead);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetSize(), 0);
    // The entry stream empty has not been closed at this point, so IsOpen() does not tell whether
    // entries are in use.
    EXPECT_FALSE(pack.IsOpen());
}

TEST_F(PackFile, RefusesAWrongKeyOrADamagedFile) {
    PackWriter writer(kKey, 37);
    ASSERT_TRUE(writer.Add("a.txt", "some text to keep", 17));
    WritePack(writer);
    const std::string good = Bytes();
    FilePackStream pack(m_assets);
    // Differs from kKey but has the same length, so the refusal has to come from what the key
    // deciphers and not from its size.
    unsigned char other[37] = {1};
    EXPECT_FALSE(pack.LoadFilePack("media.pack", other, 37));
    EXPECT_FALSE(pack.Exists("a.txt"));
    EXPECT_FALSE(pack.LoadFilePack("missing.pack", kKey, 37));

    // Where the damage lands, with the record of a.txt taking 4 + 6 + 12 = 22 bytes as in
    // Record(): 16 is in the entry count, 20 in the directory size, 80 in the directory (76 to
    // 97), and size - 3 in the entry's data. The cuts leave 70 bytes, less than a header, and 100
    // bytes, only two of them data.
    struct Damage {
        size_t at;
        int length; // bytes kept when cutting, -1 to flip the byte instead
    } damages[] = {{80, -1}, {20, -1}, {16, -1}, {good.size() - 3, -1}, {70, 70}, {100, 100}};
    for (Damage d : damages) {
        // Every round starts again from the intact bytes, so damage does not add up.
        std::string bytes = good;
        if (d.length < 0)
            bytes[d.at] = static_cast<char>(bytes[d.at] ^ 0x40);
        else
            bytes.resize(static_cast<size_t>(d.length));
        SetBytes(bytes);
        FilePackStream damaged(m_assets);
        const bool loaded = damaged.LoadFilePack("media.pack", kKey, 37);
        // Whatever got damaged, nothing reads wrong bytes: the pack or the entry refuses to open.
        IIOStream* in = loaded ? damaged.Open("a.txt", IIOStream::kRead) : nullptr;
        EXPECT_EQ(in, nullptr) << "damage at " << d.at << " length " << d.length;
    }
}

// Makes a pack around a directory of our own, with the right digest, to show that records are checked.
std::string CraftPack(std::vector<unsigned char> directory, uint32_t count, std::string const& data) {
    // Only the lowest byte of the count and of the directory size is filled in, so a crafted pack
    // is limited to 255 records and 255 directory bytes.
    unsigned char header[76] = {};
    header[16] = static_cast<unsigned char>(count);
    header[20] = static_cast<unsigned char>(directory.size());
    SHA1 sha;
    // The digest covers the plain directory, so it must be taken before Encrypt() overwrites those
    // bytes in place. In the other order the reader would refuse the pack for its digest, and the
    // record checks would never be reached.
    sha.Append(directory.data(), static_cast<unsigned>(directory.size()));
    sha.GenerateKey();
    sha.GetKey(header + 44);
    CipherRC4 cipher;
    cipher.Initialize(kKey, 37, 255);
    cipher.Encrypt(directory.data(), static_cast<unsigned>(directory.size()));
    return std::string(reinterpret_cast<char*>(header), 76) + std::string(directory.begin(), directory.end()) + data;
}

// Appends the lowest byte first: 0x01020304 becomes 04 03 02 01.
void Push32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The name length is passed separately from the name so that a test can make it lie. An honest one
// counts the terminator: "a" goes with 2. The record then takes 4 + 2 + 12 = 18 bytes, which puts
// the data of a one-record pack at 76 + 18 = 94.
std::vector<unsigned char> Record(std::string const& name, uint32_t nameLength, uint32_t offset, uint32_t size,
                                  uint32_t packed) {
    std::vector<unsigned char> r;
    Push32(r, nameLength);
    for (char c : name)
        r.push_back(static_cast<unsigned char>(c));
    r.push_back(0);
    Push32(r, offset);
    Push32(r, size);
    Push32(r, packed);
    return r;
}

TEST_F(PackFile, ChecksEveryRecordAgainstTheFile) {
    // Notable numbers: in the second case the length 2 covers just "ab", so the last counted byte
    // is 'b' and not zero. In the fourth, 0xFFFFFFF0 + 20 wraps to 4 in 32 bits, so a bounds check
    // that simply adds offset and size would accept it. In the last, deflate expands at most about
    // 1032 times, so two bytes can never yield 0x7FFFFFFF.
    struct Case {
        char const* what;
        std::vector<unsigned char> directory;
        uint32_t count;
    } cases[] = {
        {"name past the directory", Record("a", 200, 96, 1, 1), 1},
        {"name without its terminator", Record("ab", 2, 96, 1, 1), 1},
        {"data past the end", Record("a", 2, 96, 1, 1000), 1},
        {"offset past the end", Record("a", 2, 0xFFFFFFF0u, 1, 20), 1},
        {"more records than the directory holds", Record("a", 2, 94, 1, 2), 5},
        {"inflated size beyond any zlib ratio", Record("a", 2, 94, 0x7FFFFFFF, 2), 1},
    };
    for (Case const& c : cases) {
        SetBytes(CraftPack(c.directory, c.count, "xx"));
        FilePackStream pack(m_assets);
        EXPECT_FALSE(pack.LoadFilePack("media.pack", kKey, 37)) << c.what;
        EXPECT_EQ(pack.GetFileCount(), 0) << c.what;
    }
}

TEST_F(PackFile, ReadsGzipEntriesAndRefusesShortOnes) {
    // A gzip stream made by zlib, then enciphered as the reader expects.
    auto gzip = [](std::string const& text) {
        z_stream z{};
        // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its
        // own.
        deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        std::string out(256, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        z.avail_in = static_cast<uInt>(text.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        // One call is enough because the 256-byte buffer easily holds the compressed short text.
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        CipherRC4 cipher;
        // The drop depends on the packed size, so the cipher can be set up only after out has been
        // cut to its final length.
        cipher.Initialize(kKey, 37, ::Pack::EntryDrop(static_cast<uint32_t>(out.size())));
        cipher.Encrypt(reinterpret_cast<unsigned char*>(out.data()), static_cast<unsigned>(out.size()));
        return out;
    };
    const std::string hello = gzip("hello, gzip");
    // The offsets depend on the directory's size, so the records are built twice: first with
    // offset 0 just to measure them, 18 + 21 = 39 bytes, then with the real offset 76 + 39 = 115.
    // Both entries point at the same data and differ in the recorded size.
    std::vector<unsigned char> directory = Record("g", 2, 0, 11, static_cast<uint32_t>(hello.size()));
    std::vector<unsigned char> longer = Record("long", 5, 0, 12, static_cast<uint32_t>(hello.size()));
    const uint32_t dataAt = 76 + static_cast<uint32_t>(directory.size() + longer.size());
    directory = Record("g", 2, dataAt, 11, static_cast<uint32_t>(hello.size()));
    longer = Record("long", 5, dataAt, 12, static_cast<uint32_t>(hello.size()));
    directory.insert(directory.end(), longer.begin(), longer.end());
    SetBytes(CraftPack(directory, 2, hello));
    FilePackStream pack(m_assets);
    ASSERT_TRUE(pack.LoadFilePack("media.pack", kKey, 37));
    IIOStream* in = pack.Open("g", IIOStream::kRead);
    ASSERT_NE(in, nullptr);
    char text[12] = {};
    EXPECT_EQ(in->Read(text, 11), 11u);
    EXPECT_STREQ(text, "hello, gzip");
    EXPECT_EQ(pack.Open("long", IIOStream::kRead), nullptr); // inflates to 11 bytes, not the 12 recorded
}

TEST(PackKey, ComesFromTheBuildTable) {
    QEL::Array<unsigned char> key;
    MakePackKey(BuildSettings::kPackTable, key);
    EXPECT_EQ(key.Count(), kPackKeyLength);
    QEL::Array<unsigned char> again;
    MakePackKey(BuildSettings::kPackTable, again);
    for (int i = 0; i < key.Count(); ++i)
        EXPECT_EQ(key[i], again[i]);
    // again still holds the key from above, so this also shows that a rejected table clears the
    // output.
    MakePackKey("00ff", again);
    EXPECT_TRUE(again.IsEmpty());
    std::string bad(BuildSettings::kPackTable);
    // One bad character spoils the whole table: the key comes out empty, not partly filled.
    bad[100] = 'g';
    MakePackKey(bad, again);
    EXPECT_TRUE(again.IsEmpty());
}

} // namespace
