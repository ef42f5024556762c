/*
 * Wraps one C library file handle, which the creator methods open and close and the stream methods
 * use. Open, Create and CreateNew go through OpenWith, which first closes the file that was open,
 * so a stream pointer handed out earlier then stands for the new file. With no file open, reads,
 * writes, offset and size give 0.
 */
#include "core/io/FileStream.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

int Origin(IIOStream::StreamSeek origin) {
    switch (origin) {
    case IIOStream::kSeekCurrent: return SEEK_CUR;
    case IIOStream::kSeekEnd: return SEEK_END;
    default: return SEEK_SET;
    }
}

} // namespace

FileStream::~FileStream() {
    Close(nullptr);
}

IIOStream* FileStream::OpenWith(FileName const& name, StreamAccess access, char const* mode) {
    Close(nullptr);
    // Set before the outcome is known, so after a failure they describe the attempt; IsOpen goes
    // by the handle.
    m_name = name;
    m_access = access;
    m_file = std::fopen(name.c_str(), mode);
    return m_file ? this : nullptr;
}

IIOStream* FileStream::Open(FileName const& name, StreamAccess access) {
    return OpenWith(name, access, access == kRead ? "rb" : "rb+");
}

bool FileStream::MakeDirectory(FileName const& name) const {
    CString<char> const& directory = name.GetDirectory();
    if (directory.IsEmpty())
        return true;
    constexpr mode_t kEveryone = 0777; // the process mask narrows it
    // Makes the last level only: for "a/b/" the directory "a" must exist already. One that is
    // there counts as success.
    return mkdir(directory.Str(), kEveryone) == 0 || errno == EEXIST;
}

IIOStream* FileStream::CreateNew(FileName const& name) {
    Close(nullptr);
    if (!MakeDirectory(name))
        return nullptr;
    return OpenWith(name, kReadWrite, "wb+");
}

IIOStream* FileStream::Create(FileName const& name) {
    Close(nullptr);
    if (!MakeDirectory(name))
        return nullptr;
    // Tried first because "wb+" would empty an existing file.
    if (IIOStream* existing = OpenWith(name, kReadWrite, "rb+"))
        return existing;
    return OpenWith(name, kReadWrite, "wb+");
}

bool FileStream::Close(IIOStream* stream) {
    if ((stream && stream != static_cast<IIOStream*>(this)) || !m_file)
        return false;
    // The handle is gone after fclose whatever it reports, so it is forgotten either way.
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return closed;
}

bool FileStream::Delete(FileName const& name) {
    return std::remove(name.c_str()) == 0;
}

bool FileStream::Exists(FileName const& name) {
    struct stat status {};
    return stat(name.c_str(), &status) == 0;
}

bool FileStream::Rename(FileName const& from, FileName const& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// On a file opened for both, the C library wants a Seek between writing and reading.
unsigned FileStream::Read(void* destination, unsigned n) {
    return m_file ? static_cast<unsigned>(std::fread(destination, 1, n, m_file)) : 0;
}

unsigned FileStream::Write(void const* source, unsigned n) {
    return m_file ? static_cast<unsigned>(std::fwrite(source, 1, n, m_file)) : 0;
}

int FileStream::Seek(int offset, StreamSeek origin) {
    if (!m_file || std::fseek(m_file, offset, Origin(origin)) != 0)
        return 0;
    return GetOffset();
}

int FileStream::GetOffset() const {
    return m_file ? static_cast<int>(std::ftell(m_file)) : 0;
}

int FileStream::GetSize() const {
    if (!m_file)
        return 0;
    // Measuring moves the handle's one position, so it is put back afterwards.
    const long position = std::ftell(m_file);
    if (std::fseek(m_file, 0, SEEK_END) != 0)
        return 0;
    const long size = std::ftell(m_file);
    std::fseek(m_file, position, SEEK_SET);
    return static_cast<int>(size);
}
