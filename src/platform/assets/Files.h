// Where the engine finds files: an asset root, search paths below it, and a writable directory.
//
//     auto& files = Engine::Files::Get();
//     files.SetAssetRoot("/usr/share/quillory/assets");
//     files.AddSearchPath("shaders");
//     std::string path = files.FullPathForFilename("sprite.vsh");   // ".../assets/shaders/sprite.vsh"
//
// A relative search path is taken below the asset root; the root itself is always searched first. An absolute
// file name is returned as it stands when the file exists. A name found nowhere gives an empty string.
//
// The writable path is where the game keeps its saves; it always ends with a '/'. The file helpers report
// failure by their result and never throw. Process-wide; main thread only, except the read helpers, which
// keep no state and may be called from any thread.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class Files {
public:
    static Files& Get();

    /// The directory the assets are in; "" means the working directory.
    void SetAssetRoot(std::string root);
    const std::string& AssetRoot() const { return m_root; }

    /// Appends (or, with `front`, prepends) a search path; one already present is not added twice.
    void AddSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& SearchPaths() const { return m_searchPaths; }
    void ClearSearchPaths() { m_searchPaths.clear(); }

    std::string FullPathForFilename(const std::string& name) const;

    void SetWritablePath(std::string path);
    const std::string& WritablePath() const { return m_writable; }

    static bool IsFile(const std::string& path);
    static bool ReadData(const std::string& path, std::vector<unsigned char>& data);
    static bool ReadString(const std::string& path, std::string& text);
    /// Writes a new file beside the old one, then renames it over: readers see the old or the new, never half.
    static bool WriteData(const std::string& path, const void* data, std::size_t size);
    static bool RemoveFile(const std::string& path);

private:
    Files() = default;
    std::string Directory(const std::string& searchPath) const;

    std::string m_root;
    std::vector<std::string> m_searchPaths;
    std::string m_writable;
};

} // namespace Engine
