#include "core/io/AssetStream.h"

#include "platform/assets/AssetManager.h"

AssetStream::AssetStream() : m_manager(&Assets::Manager::Default()) {}

AssetStream::~AssetStream() {
    Close(nullptr);
}

IIOStream* AssetStream::Open(FileName const& name, StreamAccess access) {
    Close(nullptr);
    m_name = name;
    m_access = access;
    m_asset = m_manager->Open(name.c_str());
    return m_asset ? this : nullptr;
}

bool AssetStream::Exists(FileName const& name) {
    Assets::Asset* asset = m_manager->Open(name.c_str());
    Assets::Close(asset);
    return asset != nullptr;
}

bool AssetStream::Close(IIOStream* stream) {
    if ((stream && stream != static_cast<IIOStream*>(this)) || !m_asset)
        return false;
    Assets::Close(m_asset);
    m_asset = nullptr;
    return true;
}

unsigned AssetStream::Read(void* destination, unsigned n) {
    if (!m_asset)
        return 0;
    const int read = Assets::Read(m_asset, destination, n);
    return read > 0 ? static_cast<unsigned>(read) : 0;
}

int AssetStream::Seek(int offset, StreamSeek origin) {
    if (!m_asset)
        return 0;
    Assets::Whence whence = Assets::Whence::Set;
    if (origin == kSeekCurrent)
        whence = Assets::Whence::Current;
    else if (origin == kSeekEnd)
        whence = Assets::Whence::End;
    const long position = Assets::Seek(m_asset, offset, whence);
    return position < 0 ? 0 : static_cast<int>(position);
}

int AssetStream::GetOffset() const {
    return m_asset ? static_cast<int>(Assets::Length(m_asset) - Assets::Remaining(m_asset)) : 0;
}

int AssetStream::GetSize() const {
    return m_asset ? static_cast<int>(Assets::Length(m_asset)) : 0;
}
