// RawResource: a file's bytes, kept as they are (type "raw"); GetTextResource reads one as text.
//
//     <Resource type="raw" name="wordlist" path="text/words.txt"/>
//     CString<wchar_t> words = GetTextResource("wordlist");   // encoding from its byte-order mark, else UTF-8
//
// Ownership: the registry owns the resource; GetData points into it and lives as long. Failure: the maker makes
// nothing without a stream or for an empty file; GetTextResource of a missing name is the empty string.
#pragma once

#include "core/containers/Array.h"
#include "core/resources/ResourceMaker.h"
#include "core/text/CString.h"

class XMLParser;

class RawResource : public IResource {
public:
    /// `size` zero bytes, to be filled.
    RawResource(ResourceParams const& params, int size);

    unsigned char* GetData() { return m_bytes.Data(); }
    unsigned char const* GetData() const { return m_bytes.Data(); }
    int GetSize() const { return m_bytes.Count(); }

private:
    QEL::Array<unsigned char> m_bytes;
};

class RawResourceMaker : public IResourceMaker {
public:
    /// The rest of the stream from its position; null without a stream or for an empty one.
    IResource* Create(ResourceParams const& params, IIOStream* stream) override;
};

/// The registered raw resource of that name decoded as text; empty when there is none.
CString<wchar_t> GetTextResource(char const* name);
/// Replaces the parser's document by the raw resource's bytes parsed as XML; an empty document without one.
void ParseXML(RawResource const* raw, XMLParser& parser);
