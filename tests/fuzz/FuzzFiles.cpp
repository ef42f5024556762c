// The readers of the file layer: the resource pack, markup and resource scripts, and text decoding.

#include "FuzzTargets.h"
#include "core/BuildSettings.h"
#include "core/crypto/CipherRC4.h"
#include "core/crypto/Hash.h"
#include "core/io/FilePackStream.h"
#include "core/io/MemoryStream.h"
#include "core/io/PackKey.h"
#include "core/io/PackWriter.h"
#include "core/resources/ResourceScript.h"
#include "core/resources/SpriteSheet.h"
#include "core/textio/StringIO.h"
#include "core/textio/UnicodeEncoder.h"
#include "core/textio/Xml.h"
#include "platform/assets/AssetManager.h"
#include "platform/image/Image.h"

#include <algorithm>

namespace Fuzz {

namespace {

// Entries opened from one pack, so that a directory of thousands of records costs no more than a few.
constexpr int kMaxOpened = 64;

// The key is built on the first call and kept, so every caller shares one array. Sealing, seed
// making and loading must use the same key, or a sealed pack would not open in RunPack.
QEL::Array<unsigned char> const& PackKeyOfBuild() {
    static QEL::Array<unsigned char> const key = [] {
        QEL::Array<unsigned char> made;
        MakePackKey(BuildSettings::kPackTable, made);
        return made;
    }();
    return key;
}

// RC4 combines the data with a key stream by exclusive or, so the same call ciphers plain bytes
// and restores ciphered ones; that is why Transform uses it in both directions. Each call starts a
// fresh cipher, so sections do not depend on the order in which they are treated.
void Cipher(unsigned char* data, size_t n, int drop) {
    CipherRC4 cipher;
    cipher.Initialize(PackKeyOfBuild().Data(), PackKeyOfBuild().Count(), drop);
    cipher.Encrypt(data, static_cast<unsigned>(n));
}

enum class Direction { Seal, Open };

// A pack's input is written plain: the header, the directory and the zlib data of its entries as they are before
// ciphering. Sealing ciphers them as the pack writer does and stores the directory's digest (unless the unused
// byte 24 is 0xFF, which keeps the digest of the input and so reaches the check that refuses it); opening undoes
// the ciphers, to make seeds of real packs. Records that leave the file are ciphered as far as they reach.
void Transform(Bytes& pack, Direction direction) {
    // An input too short for a header is left as it is, since none of the fields below could be
    // read from it; RunPack still hands it to the loader.
    if (pack.size() < static_cast<size_t>(Pack::kHeaderSize))
        return;
    unsigned char* header = pack.data();
    // The size in the header comes from the input, so it is cut to what follows the header: a
    // claim of 5000 with 100 bytes left gives 100. The check above keeps the subtraction from
    // wrapping.
    const size_t directorySize =
        std::min<size_t>(Pack::Get32(header + Pack::kDirectorySizeAt), pack.size() - Pack::kHeaderSize);
    unsigned char* directory = header + Pack::kHeaderSize;
    // Deciphering comes before the copy below, so that the copy holds readable records in this
    // direction too.
    if (direction == Direction::Open)
        Cipher(directory, directorySize, Pack::kDirectoryDrop);
    // The records are walked in this copy, because sealing ciphers the directory in place and its
    // lengths and offsets could no longer be read there.
    Bytes plain(directory, directory + directorySize);
    if (direction == Direction::Seal) {
        if (header[24] != 0xFF) {
            // The digest is taken over the plain directory, so it must be computed before the
            // directory is ciphered. It does not cover the entries' data.
            SHA1 sha;
            sha.Append(plain.data(), static_cast<unsigned>(plain.size()));
            sha.GenerateKey();
            sha.GetKey(header + Pack::kDigestAt);
        }
        Cipher(directory, directorySize, Pack::kDirectoryDrop);
    }
    size_t at = 0;
    // A record is a four-byte name length, the name and three four-byte numbers, so a 15-byte name
    // makes a record of 31 bytes. The count may promise more records than the directory holds; the
    // walk then ends with the bytes.
    for (uint32_t i = 0; i < Pack::Get32(header + Pack::kCountAt) && at + 4 <= plain.size(); ++i) {
        const size_t nameLength = Pack::Get32(plain.data() + at);
        // The order of the tests keeps the unsigned subtractions from wrapping: four bytes are
        // known to remain, then the name is known to fit before its length is taken off. With 30
        // bytes left and a 16-byte name, 10 remain, fewer than the 12 needed, and the walk stops.
        if (nameLength > plain.size() - at - 4 || plain.size() - at - 4 - nameLength < 12)
            break;
        unsigned char const* numbers = plain.data() + at + 4 + nameLength;
        const size_t offset = Pack::Get32(numbers);
        const uint32_t stored = Pack::Get32(numbers + 8);
        // An entry that starts beyond the file is passed over and the walk goes on. One that
        // overruns is cut, so offset 90 with 50 stored bytes in a pack of 100 ciphers 10, while
        // the drop is still taken from the full stored size.
        if (offset < pack.size())
            Cipher(pack.data() + offset, std::min<size_t>(stored, pack.size() - offset), Pack::EntryDrop(stored));
        at += 4 + nameLength + 12;
    }
}

void ReadAll(IIOStream* stream) {
    unsigned char buffer[512];
    // A short read marks the end, so an entry of exactly 512 bytes takes a second read to finish.
    while (stream->Read(buffer, sizeof buffer) == sizeof buffer) {
    }
    // Seven back from the end and three forward leave four bytes for the last read. An entry
    // shorter than seven bytes asks for a position before its start.
    stream->Seek(-7, IIOStream::kSeekEnd);
    stream->Seek(3, IIOStream::kSeekCurrent);
    stream->Read(buffer, sizeof buffer);
}

void RunPack(uint8_t const* data, size_t size) {
    Bytes pack(data, data + size);
    Transform(pack, Direction::Seal);
    WriteFile(ScratchDirectory() + "media.pack",
              std::string_view(reinterpret_cast<char const*>(pack.data()), pack.size()));
    Assets::Manager assets(ScratchDirectory());
    FilePackStream reader(assets);
    // A refused pack is an ordinary result for fuzzed input, so the run just ends here.
    if (!reader.LoadFilePack("media.pack", PackKeyOfBuild().Data(), PackKeyOfBuild().Count()))
        return;
    // The streams stay open together, so that many entries of one pack are in use at the same
    // time.
    QEL::Array<IIOStream*> open;
    for (int i = 0; i < std::min(reader.GetFileCount(), kMaxOpened); ++i) {
        if (IIOStream* stream = reader.Open(FileName(reader.GetFileName(i)), IIOStream::kRead)) {
            ReadAll(stream);
            open.Push(stream);
        }
    }
    // A second stream on an entry shares its bytes; closing the first must leave the second whole.
    if (reader.GetFileCount() > 0) {
        if (IIOStream* again = reader.Open(FileName(reader.GetFileName(0)), IIOStream::kRead)) {
            // The first stream is closed before the second is read, so bytes released too early
            // would be touched by the read that follows.
            if (!open.IsEmpty())
                reader.Close(open[0]);
            ReadAll(again);
            reader.Close(again);
        }
    }
    for (int i = 1; i < open.Count(); ++i)
        reader.Close(open[i]);
}

// The packs are made by the real writer and then opened, because RunPack seals its input again and
// so expects it plain.
std::vector<Bytes> PackSeeds() {
    PackWriter writer(PackKeyOfBuild().Data(), PackKeyOfBuild().Count());
    Bytes settings = SourceFile("content/text/xml_settings.xml");
    Bytes strings = SourceFile("content/text/strings.txt", 600);
    Bytes model = SourceFile("content/models/coin.obj", 400);
    writer.Add("text/xml_settings.xml", settings.data(), static_cast<int>(settings.size()));
    writer.Add("text/strings.txt", strings.data(), static_cast<int>(strings.size()));
    writer.Add("models/coin.obj", model.data(), static_cast<int>(model.size()));
    // This name is already in the pack, which gives the fuzzer a repeated name to start from. The
    // 13 bytes are 7 for the bracketed word, 1 for the newline and 5 for the rest.
    writer.Add("text/strings.txt", "[Again]\nlater", 13);
    MemoryStream out(FileName(), 1 << 16, 0, IIOStream::kReadWrite);
    writer.Write(&out);
    Bytes pack(out.GetData(), out.GetData() + out.GetSize());
    Transform(pack, Direction::Open);

    PackWriter empty(PackKeyOfBuild().Data(), PackKeyOfBuild().Count());
    MemoryStream none(FileName(), 1 << 10, 0, IIOStream::kReadWrite);
    empty.Write(&none);
    Bytes nothing(none.GetData(), none.GetData() + none.GetSize());
    Transform(nothing, Direction::Open);
    return {pack, nothing};
}

// Visits every node, attribute and text, and prints the tree back.
int Walk(XMLNode const* node, int depth) {
    // Callers pass the root without checking it, so a document that has none counts as zero.
    if (!node)
        return 0;
    // Adding up the lengths makes the walk touch each string; RunXml ignores the total.
    int seen = node->GetName().Length() + node->GetValue().Length();
    for (int i = 0; i < node->GetParamCount(); ++i)
        seen += node->GetParamName(i).Length() + node->GetParamValue(i).Length();
    for (int i = 0; i < node->GetSubNodeCount(); ++i)
        seen += Walk(node->GetSubNodeAt(i), depth + 1);
    return seen;
}

void RunXml(uint8_t const* data, size_t size) {
    MemoryStream stream(data, static_cast<int>(size));
    XMLParser document(&stream);
    Walk(document.GetRootNode(), 0);
    document.FindNode(L"Resources/Startup");
    if (XMLNode const* root = document.GetRootNode()) {
        QEL::Array<XMLNode const*> nodes;
        root->FindNodes(L"a/b", nodes);
    }
    WString printed;
    document.Print(printed);
    // The printed text is parsed again and that document copied, so the printer's output, the
    // parser and the copy are tried in one chain. The trees are not compared; a fault shows as a
    // crash or a sanitizer report.
    XMLParser again(printed);
    XMLParser copy(again);
    Walk(copy.GetRootNode(), 0);
}

std::vector<Bytes> XmlSeeds() {
    return {SourceFile("content/text/xml_settings.xml"),
            ToBytes("<?xml version=\"1.0\"?><!-- a <!-- nested --> note -->\n<a x='1' y=\"&lt;&#65;&#x42;\">t&amp;lt;"
                    "<b/><b z='2'>text > more</b><![CDATA[<c>]]><!DOCTYPE d></a>"),
            ToBytes("\xEF\xBB\xBF<r><s k=\"\xC3\xA9\"/></r>"), ToBytes("\xFF\xFE<\0r\0/\0>\0")};
}

// The script of every child of the root and of the root itself, combined every way a screen combines them; then
// the same document read as a sprite sheet and a font sheet.
void RunResourceScript(uint8_t const* data, size_t size) {
    MemoryStream stream(data, static_cast<int>(size));
    XMLParser document(&stream);
    XMLNode const* root = document.GetRootNode();
    ResourceScript all;
    all.AddNode(root);
    for (int i = 0; root && i < root->GetSubNodeCount(); ++i) {
        ResourceScript part;
        part.AddNode(root->GetSubNodeAt(i));
        // The operations work on a copy, and the running union takes in this child only
        // afterwards, so Compliment still sees the union of the earlier children.
        ResourceScript both(all);
        both.Union(part);
        both.Intersection(part);
        both.Compliment(all);
        all.Union(part);
    }
    WString text;
    all.GenerateScript(text);
    ResourceScript sheet;
    // Both readers add to one script, so the second meets whatever the first has put there.
    ParseTexturePackerResources(document, L"art/", 0.5f, sheet);
    ParseTexturePackerFonts(document, 1.0f, sheet);
}

std::vector<Bytes> ResourceScriptSeeds() {
    // Startup and Common name each other as groups, which makes a cycle, and two resource names
    // differ only in case. The atlas has one plain rectangle and one sprite with its own triangle.
    return {ToBytes("<Resources><Startup><Resource type=\"texture\" name=\"logo\" path=\"art/logo.png\"/>"
                    "<Resource type=\"group\" path=\"Resources/Common\"/></Startup>"
                    "<Common><Resource type=\"raw\" name=\"LOGO\" path=\"x\"/><Resource type=\"group\" "
                    "path=\"Resources/Startup\"/></Common></Resources>"),
            ToBytes("<TextureAtlas imagePath=\"UI_Sheet.png\" width=\"1024\" height=\"512\">"
                    "<sprite n=\"Btn_Play.png\" x=\"10\" y=\"20\" w=\"30\" h=\"40\" pX=\"0.5\" pY=\"0.5\"/>"
                    "<sprite n=\"x\" x=\"1\" y=\"2\" w=\"3\" h=\"4\" vertices=\"0 0 3 0 3 4\" "
                    "verticesUV=\"0 0 3 0 3 4\" triangles=\"0 1 2\"/></TextureAtlas>")};
}

// Every way the text layer turns outside bytes into characters.
void RunText(uint8_t const* data, size_t size) {
    const int n = static_cast<int>(size);
    // Buffers of 1 and 3 bytes are shorter than a four-byte UTF-8 character, so such a character
    // is split between fills.
    for (int buffer : {1, 3, 64, 4096}) {
        MemoryStream stream(data, n);
        UnicodeEncoder decoder;
        CString<wchar_t> text;
        // The limit lies well above the number of characters n bytes can hold, 28 for 10 bytes, so
        // the input ends first.
        if (decoder.BeginDecode(&stream, buffer))
            decoder.Decode(text, 2 * n + 8);
    }
    {
        MemoryStream source(data, n);
        MemoryStream out(FileName(), 256, 0, IIOStream::kReadWrite);
        ConvertToUTF16(&source, &out);
    }
    {
        MemoryStream source(data, n);
        MemoryStream out(FileName(), 256, 0, IIOStream::kReadWrite);
        ConvertToUTF32(&source, &out);
    }
    // The extra unit keeps the array from being empty when nothing is needed, and is taken off
    // again in the length given to GetUnicodeLine.
    std::vector<uint16_t> units(static_cast<size_t>(GetRequiredUnicodeSize(data, n)) + 1);
    ConvertToUnicode(data, n, units.data());
    int length = 0;
    // Three lines are asked for however few there are, so short texts are searched past their last
    // line.
    for (int line = 1; line <= 3; ++line)
        GetUnicodeLine(units.data(), static_cast<int>(units.size()) - 1, line, &length);
    for (Unicode::Converter convert :
         {Unicode::DecodeUTF8_UTF32, Unicode::DecodeUTF8_UTF16, Unicode::DecodeUTF16LE_UTF32,
          Unicode::DecodeUTF16BE_UTF32, Unicode::DecodeUTF16LE_UTF16, Unicode::DecodeUTF16BE_UTF16,
          Unicode::DecodeUTF32LE_UTF32, Unicode::DecodeUTF32BE_UTF32, Unicode::DecodeUTF32LE_UTF16,
          Unicode::DecodeUTF32BE_UTF16}) {
        // Seven is no multiple of a unit's size: one UTF-32 unit fits with three bytes over, or
        // three UTF-16 units with one over.
        unsigned char room[7];
        int consumed = 0;
        int produced = 0;
        // The step is at least one byte, because a converter that consumes nothing, as it may on a
        // cut sequence, would keep the loop from ending.
        for (int at = 0; at < n; at += std::max(consumed, 1))
            convert(data + at, n - at, room, sizeof room, &consumed, &produced);
    }
    CString<wchar_t> wide;
    MemoryStream units16(data, n);
    // This asks for one two-byte unit more than the input holds: 3 for 5 bytes, where only 2 are
    // whole.
    ReadStringW(&units16, wide, n / 2 + 1);
    MemoryStream encoded(FileName(), 256, 0, IIOStream::kReadWrite);
    UnicodeEncoder encoder;
    encoder.BeginEncode(&encoded, UnicodeEncoder::kUTF16, 64);
    encoder.Encode(wide);
}

std::vector<Bytes> TextSeeds() {
    // The second seed ends in a three-byte character cut after two bytes, and the last holds stray
    // continuation bytes and overlong forms. The explicit length of 8 keeps the zero bytes at
    // which a plain C string would end.
    return {SourceFile("content/text/strings.txt", 300),         ToBytes("caf\xC3\xA9 \xF0\x9F\x98\x80 \xE2\x82"),
            ToBytes("\xFF\xFEh\0i\0\r\0\n\0\x3D\xD8\x00\xDE"),   ToBytes("\xFE\xFF\0h\0i"),
            ToBytes(std::string_view("\xFF\xFE\0\0h\0\0\0", 8)), ToBytes("\x80\xBF\xC0\xAF\xF8\x88\x80\x80\x80")};
}

// The size a loader reads from a picture's header before it decodes the picture.
void RunPictureHeader(uint8_t const* data, size_t size) {
    int width = 0;
    int height = 0;
    img::Image::ReadSize(data, size, width, height);
}

std::vector<Bytes> PictureHeaderSeeds() {
    // The PNG seed is the 8-byte signature and a 25-byte header chunk, for a picture 5 wide and 3
    // high. The JPEG is 7 wide and 4 high, and has a fill byte before its frame marker.
    return {ToBytes(std::string_view("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x05\0\0\0\x03\x08\x02\0\0\0\xd4\x54\x52\xaf",
                                     33)),
            ToBytes(std::string_view("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0"
                                     "\xff\xff\xc0\0\x11\x08\0\x04\0\x07\x03\x01\x22\0\x02\x11\x01\x03\x11\x01\xff\xd9",
                                     42))};
}

} // namespace

void AddFileTargets(std::vector<Target>& targets) {
    // The first field is the name FuzzMain looks for, so a renamed target must also be renamed in
    // the build setting.
    targets.push_back({"pack", RunPack, PackSeeds});
    targets.push_back({"xml", RunXml, XmlSeeds});
    targets.push_back({"resource_script", RunResourceScript, ResourceScriptSeeds});
    targets.push_back({"text", RunText, TextSeeds});
    targets.push_back({"picture_header", RunPictureHeader, PictureHeaderSeeds});
}

} // namespace Fuzz
