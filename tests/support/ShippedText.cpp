/*
 * Reads files of the source tree as raw bytes and widens them one by one, so that tests can feed
 * the game data without its asset loading.
 */
#include "support/ShippedText.h"

#include <filesystem>
#include <fstream>
#include <iterator>

std::string SourceBytes(std::string_view path) {
    std::ifstream in(std::filesystem::path(QUILLORY_SOURCE_DIR) / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CString<wchar_t> WideText(std::string_view bytes) {
    CString<wchar_t> wide;
    wide.SetLength(static_cast<int>(bytes.size()));
    // Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes 0x00E9. Nothing
    // is decoded, so a UTF-8 letter of two bytes becomes two characters.
    for (size_t i = 0; i < bytes.size(); ++i)
        wide[static_cast<int>(i)] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return wide;
}

CString<wchar_t> ShippedText(std::string_view name) {
    return WideText(SourceBytes("content/text/" + std::string(name)));
}

ContentTexts ShippedTexts() {
    return ContentTexts::Read([](char const* name) { return ShippedText(std::string(name) + ".txt"); });
}
