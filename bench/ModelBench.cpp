// Reading models that nobody here wrote, from the system's test-model package: each must load in half a second.
// A model that is not installed is skipped.
#include "core/io/FileStream.h"
#include "core/textio/UnicodeEncoder.h"
#include "render/model/ColladaParser.h"
#include "render/model/Model.h"
#include "render/model/ObjParser.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr char kModels[] = "/usr/share/assimp/models/";
constexpr int kDecodeBlock = 0x100000;

CString<wchar_t> LoadText(const std::string& path) {
    CString<wchar_t> text;
    FileStream file;
    IIOStream* stream = file.Open(path.c_str(), IIOStream::kRead);
    if (!stream)
        return text;
    UnicodeEncoder decoder;
    if (decoder.BeginDecode(stream, kDecodeBlock))
        decoder.Decode(text, 2 * stream->GetSize() + 16);
    file.Close(stream);
    return text;
}

// Decoding the file's text, parsing it and computing the final geometry, as the model maker does.
void LoadModel(benchmark::State& state, const char* relative, bool collada) {
    const std::string path = std::string(kModels) + relative;
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("the test-model package is not installed");
        return;
    }
    int faces = 0;
    for (auto _ : state) {
        QEL::Model model;
        const CString<wchar_t> text = LoadText(path);
        if (collada)
            ColladaParser().Parse(text, model);
        else
            ObjParser().Parse(text, model);
        model.CalcFinalGeometry();
        faces = model.GetFaceCount();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["triangles"] = faces;
}

BENCHMARK_CAPTURE(LoadModel, duck, "Collada/duck.dae", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadModel, cube_utf16, "Collada/cube_UTF16LE.dae", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadModel, teapots, "Collada/teapots.DAE", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadModel, spider, "OBJ/spider.obj", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadModel, wuson, "OBJ/WusonOBJ.obj", false)->Unit(benchmark::kMillisecond);

} // namespace
