/*
 * Encodes the entries, in the order given, into an in-memory stream and copies the result out; the
 * first entry the writer refuses ends the work with its name in the error.
 */
#include "Pack.h"

#include "core/BuildSettings.h"
#include "core/io/MemoryStream.h"
#include "core/io/PackKey.h"
#include "core/io/PackWriter.h"

namespace content {

bool EncodePack(std::vector<PackEntry> const& entries, std::vector<std::uint8_t>& bytes, std::string& error) {
    QEL::Array<unsigned char> key;
    MakePackKey(BuildSettings::kPackTable, key);
    PackWriter pack(key.Data(), key.Count());
    for (PackEntry const& entry : entries) {
        if (!pack.Add(entry.name.c_str(), entry.data.data(), static_cast<int>(entry.data.size()))) {
            error = entry.name + " does not fit the pack";
            return false;
        }
    }
    MemoryStream out(FileName(), 1 << 20, 0, IIOStream::kReadWrite);
    if (!pack.Write(&out)) {
        error = "the pack could not be written";
        return false;
    }
    // The copy is needed because the stream ends with this function. On the failures above, the
    // caller's bytes stay untouched.
    bytes.assign(out.GetData(), out.GetData() + out.GetSize());
    return true;
}

} // namespace content
