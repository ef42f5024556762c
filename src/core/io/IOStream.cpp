/*
 * Gathers what is left of a stream into one array, filled to the expected size first and then cut
 * to the bytes that arrived.
 */
#include "core/io/IOStream.h"

bool ReadRest(IIOStream* stream, QEL::Array<unsigned char>& bytes) {
    bytes.RemoveAll();
    if (!stream || stream->GetSize() <= 0)
        return false;
    const int size = stream->GetSize() - stream->GetOffset();
    if (size <= 0)
        return false;
    bytes.Push(0, size);
    const auto read = static_cast<int>(stream->Read(bytes.Data(), static_cast<unsigned>(size)));
    if (read < size)
        bytes.Remove(read, size - read);
    return !bytes.IsEmpty();
}
