// PackWriter: makes a resource pack that FilePackStream reads, from named byte blobs.
//
//     PackWriter pack(key.Data(), key.Count());
//     pack.Add("textures/a.png", bytes, n);        // stored as "textures\a.png"
//     pack.Add("resources.xml", xml, m);
//     FileStream file;
//     if (IIOStream* out = file.CreateNew("build/assets/media.pack")) {
//         pack.Write(out);
//         file.Close(out);
//     }
//
// Entries are written in the order added; adding a name twice keeps both records, and readers find the later
// one. Each entry is compressed with zlib at the best level and enciphered by itself; the directory is enciphered
// as one stream and its SHA-1 is stored in the header.
//
// Ownership: the writer keeps a copy of the key and of every blob. Thread: one at a time. Failure: Add is false
// for a blob that does not compress or would not fit the format; Write is false when the stream took fewer bytes.
#pragma once

#include "core/containers/Array.h"
#include "core/io/IOStream.h"
#include "core/text/CString.h"

class PackWriter {
public:
    PackWriter(unsigned char const* key, int keyLength);

    /// Adds a file under `name` ('/' or '\' between folders).
    bool Add(char const* name, void const* data, int size);
    int Count() const { return m_entries.Count(); }
    /// Writes the whole pack at the stream's position.
    bool Write(IIOStream* out) const;

private:
    struct Entry {
        CString<char> name;
        int size = 0;
        QEL::Array<unsigned char> stored; // compressed, then enciphered
    };

    QEL::Array<unsigned char> m_key;
    QEL::Array<Entry> m_entries;
};
