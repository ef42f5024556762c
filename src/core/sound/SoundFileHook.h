// The sound engine's way to its files: banks and streamed music from the resource pack when it opened, else from
// the app's assets, below a base path ("sound/"). Ids become "<id>.bnk" for a bank and "<id>.wem" for music.
// A localised file is looked for in the current language's folder first ("sound/<language>/<id>.wem") and, when
// that language has no version of it, read from the common place, so a missing translation never silences a sound.
//
//     SoundFileHook hook;
//     hook.OpenPackFile(packPath, key, keyLength);   // a reader of its own, apart from the resource loader's
//     hook.SetBasePath("sound");                     // "/" is added
//     hook.SetLanguage("French");                    // any time; files opened from then on
//     engine.Init(hook);
//
// The engine calls it only from its I/O thread, which alone touches the pack reader and the lists of open
// streams; the main thread sets it up before and tears it down after. The language alone may change while the
// engine runs, from the main thread, and is guarded by a lock of its own. Failure: an open that finds nothing, or
// that would write into the pack, is false.
#pragma once

#include "core/containers/Array.h"
#include "core/containers/CriticalSection.h"
#include "core/io/AssetStream.h"
#include "core/io/FilePackStream.h"
#include "core/text/CString.h"
#include "platform/audio/FileHook.h"

class SoundFileHook : public Audio::IFileHook {
public:
    /// Paths of this many characters or more are refused.
    static constexpr int kMaxPath = 260;

    SoundFileHook() = default;
    ~SoundFileHook() override;
    SoundFileHook(SoundFileHook const&) = delete;
    SoundFileHook& operator=(SoundFileHook const&) = delete;

    bool OpenPackFile(char const* path, unsigned char const* key, int keyLength);
    void ClosePackFile();
    bool IsPackOpen() const { return m_packOpen; }

    /// Adds a trailing "/" when missing; null or empty gives no base path.
    void SetBasePath(char const* path);
    CString<char> const& GetBasePath() const { return m_basePath; }

    /// The folder below the base path that holds the localised files of one language. Null or empty means none:
    /// every file is read from the common place. A name that is not a single folder ("", ".", "..", or one with a
    /// "/" or "\\" in it) is refused with false and the language stays as it was.
    bool SetLanguage(char const* name);
    CString<char> GetLanguage() const;

    bool Open(uint32_t fileId, Audio::FileKind kind, Audio::OpenMode mode, Audio::FileScope scope,
              Audio::FileDesc& out) override;
    bool Open(char const* fileName, Audio::OpenMode mode, Audio::FileScope scope, Audio::FileDesc& out) override;
    bool Read(Audio::FileDesc& desc, uint64_t position, void* buffer, size_t size) override;
    bool Write(Audio::FileDesc& desc, uint64_t position, void const* buffer, size_t size) override;
    bool Close(Audio::FileDesc& desc) override;

    /// Closes every stream still open.
    void CloseAll();

private:
    bool OpenPath(char const* path, Audio::OpenMode mode, Audio::FileDesc& out);
    static bool MoveTo(IIOStream* stream, uint64_t position);

    static constexpr uint32_t kDevice = 1;

    FilePackStream m_pack;
    bool m_packOpen = false;
    QEL::Array<IIOStream*> m_packStreams;
    QEL::Array<AssetStream*> m_assetStreams;
    CString<char> m_basePath;
    CriticalSection m_languageLock;
    CString<char> m_language; // guarded by m_languageLock
};
