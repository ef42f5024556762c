/*
 * Holds a file's bytes in memory and hands them on, either decoded to wide text or parsed as XML.
 * Both readers wrap the stored bytes in a MemoryStream.
 */
#include "core/resources/RawResource.h"

#include "core/io/MemoryStream.h"
#include "core/textio/UnicodeEncoder.h"
#include "core/textio/Xml.h"

namespace {

constexpr int kTextGrowth = 4; // a byte may widen to one character; leave room as the loaders always have

} // namespace

RawResource::RawResource(ResourceParams const& params, int size) : IResource(params) {
    // The array gets its full count here, because Create reads straight into GetData and GetSize
    // reports that count.
    m_bytes.EnsureCapacity(m_bytes.CalculateNewCapacity(size));
    m_bytes.Push(0, size);
}

IResource* RawResourceMaker::Create(ResourceParams const& params, IIOStream* stream) {
    if (!stream || stream->GetSize() <= 0)
        return nullptr;
    const int size = stream->GetSize();
    auto* raw = new RawResource(params, size);
    stream->Read(raw->GetData(), static_cast<unsigned>(size));
    return raw;
}

CString<wchar_t> GetTextResource(char const* name) {
    CString<wchar_t> text;
    // The cast also gives null for a resource of another type, so that case returns empty text
    // like a missing name.
    auto const* raw = dynamic_cast<RawResource const*>(Singleton<Resources>::GetInstance()->Get(name));
    if (!raw)
        return text;
    MemoryStream stream(raw->GetData(), raw->GetSize());
    UnicodeEncoder decoder;
    if (decoder.BeginDecode(&stream, raw->GetSize()))
        decoder.Decode(text, kTextGrowth * raw->GetSize());
    return text;
}

void ParseXML(RawResource const* raw, XMLParser& parser) {
    // Cleared before the null check, so that a missing resource does not leave the previous
    // document in the parser.
    parser.Clear();
    if (!raw)
        return;
    MemoryStream stream(raw->GetData(), raw->GetSize());
    parser.Parse(&stream);
}
