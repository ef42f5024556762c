// AssetStream: the read-only files packaged with the app, by path relative to the asset root. The object is its
// own creator and holds at most one open asset; Open returns its stream face.
//
//     AssetStream assets;
//     if (IIOStream* in = assets.Open("media.pack", IIOStream::kRead)) { ...; assets.Close(in); }
//
// It reads through the app's asset manager (the process default unless one is given). Opening again, or destroying
// the object, closes the asset that was open. Nothing is ever written, created, deleted or renamed.
//
// Ownership: the asset handle is the object's; the manager is borrowed. Thread: one at a time. Failure: Open gives
// null; Seek gives 0 when it fails.
#pragma once

#include "core/io/IOStream.h"

namespace Assets {
class Manager;
struct Asset;
} // namespace Assets

class AssetStream : public IIOStreamCreator, public IIOStream {
public:
    AssetStream();
    explicit AssetStream(Assets::Manager const& manager) : m_manager(&manager) {}
    ~AssetStream() override;
    AssetStream(AssetStream const&) = delete;
    AssetStream& operator=(AssetStream const&) = delete;

    IIOStream* Open(FileName const& name, StreamAccess access) override;
    bool Close(IIOStream* stream) override;
    IIOStream* Create(FileName const&) override { return nullptr; }
    bool Delete(FileName const&) override { return false; }
    bool Exists(FileName const& name) override;
    bool Rename(FileName const&, FileName const&) override { return false; }
    IIOStream* CreateNew(FileName const&) { return nullptr; }

    FileName const& GetName() const override { return m_name; }
    unsigned Read(void* destination, unsigned n) override;
    unsigned Write(void const*, unsigned) override { return 0; }
    int Seek(int offset, StreamSeek origin) override;
    int GetOffset() const override;
    int GetSize() const override;
    bool IsReadable() const override { return (m_access & kRead) != 0; }
    bool IsWritable() const override { return false; }
    bool IsOpen() const override { return m_asset != nullptr; }

private:
    Assets::Manager const* m_manager;
    FileName m_name;
    Assets::Asset* m_asset = nullptr;
    StreamAccess m_access = kRead;
};
