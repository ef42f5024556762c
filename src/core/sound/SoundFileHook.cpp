/*
 * Turns the engine's file requests into streams, taken from the resource pack if it opened and
 * from the app's assets if not. Both forms of `Open` build a path and end in `OpenPath`, which
 * records the stream in one of two lists and puts its pointer in the descriptor's handle. `Read`
 * and `Write` work on that handle at an explicit position, and `Close` uses the lists to learn
 * which kind of stream it has and how to release it. Pack streams have to be closed before the
 * pack itself is unloaded.
 */
#include "core/sound/SoundFileHook.h"

#include <climits>
#include <cstdio>

SoundFileHook::~SoundFileHook() {
    CloseAll();
    ClosePackFile();
}

bool SoundFileHook::OpenPackFile(char const* path, unsigned char const* key, int keyLength) {
    // Drops the earlier pack and its streams first, so a failed load leaves no pack open and later
    // opens go to the assets.
    ClosePackFile();
    m_packOpen = m_pack.LoadFilePack(path, key, keyLength);
    return m_packOpen;
}

void SoundFileHook::ClosePackFile() {
    // These streams belong to `m_pack` and are handed back to it while it is still loaded.
    for (IIOStream* s : m_packStreams)
        m_pack.Close(s);
    m_packStreams.RemoveAll();
    if (m_packOpen)
        m_pack.UnloadFilePack();
    m_packOpen = false;
}

void SoundFileHook::SetBasePath(char const* path) {
    m_basePath = path ? path : "";
    if (!m_basePath.IsEmpty() && m_basePath[m_basePath.Length() - 1] != '/')
        m_basePath += '/';
}

bool SoundFileHook::SetLanguage(char const* name) {
    CString<char> const language = name ? name : "";
    // The whole name is checked before anything is stored, so a refusal leaves the language
    // unchanged. Separators and dot names could lead out of the folder below the base path.
    for (int i = 0; i < language.Length(); ++i)
        if (language[i] == '/' || language[i] == '\\')
            return false;
    if (language == "." || language == "..")
        return false;
    CriticalSection::BlockLock const hold(m_languageLock);
    m_language = language;
    return true;
}

CString<char> SoundFileHook::GetLanguage() const {
    CriticalSection::BlockLock const hold(m_languageLock);
    // Returns a copy made under the lock; a reference would be read after the lock is released,
    // while `SetLanguage` may be changing the string.
    return m_language;
}

bool SoundFileHook::Open(uint32_t fileId, Audio::FileKind kind, Audio::OpenMode mode, Audio::FileScope scope,
                         Audio::FileDesc& out) {
    char name[32];
    // The id is printed as unsigned decimal: 26 for a bank gives "26.bnk". The longest,
    // "4294967295.bnk", takes 15 bytes with its terminator, so 32 are enough.
    std::snprintf(name, sizeof name, kind == Audio::FileKind::Bank ? "%u.bnk" : "%u.wem", fileId);
    return Open(name, mode, scope, out);
}

bool SoundFileHook::Open(char const* fileName, Audio::OpenMode mode, Audio::FileScope scope, Audio::FileDesc& out) {
    char const* const name = fileName ? fileName : "";
    // The language is read once per open, so a change made meanwhile cannot split one path between
    // two languages.
    CString<char> const language = scope == Audio::FileScope::Localised ? GetLanguage() : CString<char>();
    if (!language.IsEmpty()) {
        CString<char> path = m_basePath;
        path += language;
        path += '/';
        path += name;
        // A localised path that is too long is no failure yet: the shorter common path is still
        // tried. "sound/" with "French/" and "26.wem" makes 19 characters, and 259 is the most
        // allowed.
        if (path.Length() < kMaxPath && OpenPath(path.Str(), mode, out))
            return true;
    }
    CString<char> path = m_basePath;
    path += name;
    if (path.Length() >= kMaxPath)
        return false;
    return OpenPath(path.Str(), mode, out);
}

bool SoundFileHook::OpenPath(char const* path, Audio::OpenMode mode, Audio::FileDesc& out) {
    IIOStream* stream = nullptr;
    // An open pack is the sole source: a file it lacks is not looked for in the assets.
    if (m_packOpen) {
        // The pack is read-only: anything but reading is refused.
        if (mode != Audio::OpenMode::Read || !(stream = m_pack.Open(path, IIOStream::kRead)))
            return false;
        m_packStreams.Push(stream);
    } else {
        auto* asset = new AssetStream(); // NOLINT(cppcoreguidelines-owning-memory): kept in the list until Close
        switch (mode) {
        case Audio::OpenMode::Read: stream = asset->Open(path, IIOStream::kRead); break;
        case Audio::OpenMode::Write: stream = asset->Open(path, IIOStream::kWrite); break;
        case Audio::OpenMode::ReadWrite: stream = asset->Open(path, IIOStream::kReadWrite); break;
        case Audio::OpenMode::WriteOverwrite: stream = asset->CreateNew(path); break;
        }
        // Nothing has been listed yet, so the asset object is deleted here; past this point the
        // list owns it.
        if (!stream || !stream->IsOpen()) {
            delete asset; // NOLINT(cppcoreguidelines-owning-memory)
            return false;
        }
        m_assetStreams.Push(asset);
    }
    out.size = static_cast<uint64_t>(stream->GetSize());
    out.sector = 0;
    out.handle = stream;
    out.device = kDevice;
    return true;
}

bool SoundFileHook::MoveTo(IIOStream* stream, uint64_t position) {
    // Stream offsets are int, so a position above INT_MAX is refused before the cast below could
    // change it.
    if (position > static_cast<uint64_t>(INT_MAX))
        return false;
    // Reading on from where the last read ended needs no seek. The offset is compared again
    // afterwards, so a seek that fell short is reported as false.
    if (static_cast<uint64_t>(stream->GetOffset()) != position)
        stream->Seek(static_cast<int>(position), IIOStream::kSeekStart);
    return static_cast<uint64_t>(stream->GetOffset()) == position;
}

bool SoundFileHook::Read(Audio::FileDesc& desc, uint64_t position, void* buffer, size_t size) {
    auto* stream = static_cast<IIOStream*>(desc.handle);
    // A short read counts as failure, though the buffer may already hold part of the data.
    return stream && MoveTo(stream, position) && stream->Read(buffer, static_cast<unsigned>(size)) == size;
}

bool SoundFileHook::Write(Audio::FileDesc& desc, uint64_t position, void const* buffer, size_t size) {
    auto* stream = static_cast<IIOStream*>(desc.handle);
    return stream && MoveTo(stream, position) && stream->Write(buffer, static_cast<unsigned>(size)) == size;
}

bool SoundFileHook::Close(Audio::FileDesc& desc) {
    auto* stream = static_cast<IIOStream*>(desc.handle);
    // The list a stream is in decides its release: pack streams go back to the pack, asset streams
    // are closed and deleted. Clearing the handle makes a later `Read` or `Write` on this
    // descriptor return false.
    const int inPack = m_packStreams.IndexOf(stream);
    if (stream && inPack >= 0) {
        m_pack.Close(stream);
        m_packStreams.Remove(inPack);
        desc.handle = nullptr;
        return true;
    }
    for (int i = 0; stream && i < m_assetStreams.Count(); ++i) {
        if (static_cast<IIOStream*>(m_assetStreams[i]) == stream) {
            m_assetStreams[i]->Close(stream);
            delete m_assetStreams[i]; // NOLINT(cppcoreguidelines-owning-memory)
            m_assetStreams.Remove(i);
            desc.handle = nullptr;
            return true;
        }
    }
    return false;
}

void SoundFileHook::CloseAll() {
    for (IIOStream* s : m_packStreams)
        m_pack.Close(s);
    m_packStreams.RemoveAll();
    for (AssetStream* a : m_assetStreams) {
        // An asset stream is both the opener and the stream it hands out, hence closed through
        // itself before being deleted.
        a->Close(a);
        delete a; // NOLINT(cppcoreguidelines-owning-memory)
    }
    m_assetStreams.RemoveAll();
}
