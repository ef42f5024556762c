/*
 * Finds packaged test models, decodes whole text files and widens narrow strings; a missing or
 * unopenable file gives an empty string, not an error.
 */
#include "ModelFiles.h"

#include "core/io/FileStream.h"
#include "core/textio/UnicodeEncoder.h"

#include <filesystem>

namespace ModelFiles {

std::string Packaged(const char* relative) {
    const std::string path = std::string(kRoot) + relative;
    return std::filesystem::exists(path) ? path : std::string();
}

CString<wchar_t> LoadText(const std::string& path) {
    CString<wchar_t> text;
    FileStream file;
    IIOStream* stream = file.Open(path.c_str(), IIOStream::kRead);
    if (!stream)
        return text;
    UnicodeEncoder decoder;
    if (decoder.BeginDecode(stream, 0x100000))
        decoder.Decode(text, 2 * stream->GetSize() + 16);
    // The stream goes back to the FileStream that opened it, whether or not decoding could begin.
    file.Close(stream);
    return text;
}

// Going through unsigned char stops bytes above 0x7f from being sign-extended: 0xe9 becomes
// 0x00e9. The text must not be null.
CString<wchar_t> Widen(const char* text) {
    CString<wchar_t> wide;
    for (; *text; ++text)
        wide += wchar_t(static_cast<unsigned char>(*text));
    return wide;
}

} // namespace ModelFiles
