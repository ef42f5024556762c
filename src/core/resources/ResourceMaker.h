// IResourceMaker: turns a resource description and an open stream on its file into a live resource. Makers are
// registered by the type name of the resources they make, so that each layer brings its own: core makes "raw",
// the drawing layer textures, animations, fonts and models.
//
//     ResourceMakers::Register("texture", std::make_unique<TextureMaker>());   // once, at start-up
//     if (IResourceMaker* maker = ResourceMakers::Find("texture"))
//         IResource* made = maker->Create(params, stream);
//
// Makers keep no state of their own between calls. Restore rebuilds, from its file, a resource the maker made
// earlier, after the GL context was lost; makers of resources that need no rebuilding keep the default.
//
// A maker whose work is mostly on the file's bytes alone (decoding a picture) can split Create in two, so that
// the loader runs the costly half for several files at once on worker threads:
//
//     if (maker->Prepares(params)) {
//         std::unique_ptr<PreparedFile> ready = maker->Prepare(bytes, size);   // a worker thread
//         IResource* made = maker->Finish(params, std::move(ready));           // the main thread, in script order
//     }
//
// Prepare then Finish makes what Create makes from the same bytes, failures included.
//
// Ownership: the table owns the makers; Create and Finish return a new resource that the caller owns (the loader
// hands it to the registry). Thread: register at start-up; Find may be called from any thread; Prepare runs on any
// thread and touches nothing but the bytes it is given; the rest on the main thread. Failure: Create and Finish
// give null; Restore gives false.
#pragma once

#include "core/io/IOStream.h"
#include "core/resources/Resources.h"

#include <cstddef>
#include <memory>

/// What a maker made of a file's bytes on a worker thread, held until it finishes the resource.
class PreparedFile {
public:
    virtual ~PreparedFile() = default;
};

class IResourceMaker {
public:
    virtual ~IResourceMaker() = default;
    /// A new resource described by `params`, made from `stream` (which may be null); null when it cannot be made.
    virtual IResource* Create(ResourceParams const& params, IIOStream* stream) = 0;
    /// Whether the resource described by `params` is made from its file's bytes by Prepare and Finish.
    virtual bool Prepares(ResourceParams const& params) const;
    /// The most memory, in bytes, that preparing these bytes holds until Finish: the loader keeps what the files
    /// being prepared hold together within bounds.
    virtual std::size_t PreparedBytes(unsigned char const* bytes, int size) const;
    /// The half of making the resource that needs nothing but its file's bytes (`size` > 0).
    virtual std::unique_ptr<PreparedFile> Prepare(unsigned char const* bytes, int size) const;
    /// The resource made from what Prepare gave, as Create makes it from the same bytes; null when it cannot be.
    /// It may be called before the entries ahead of it in a script are made, so it rests on its arguments alone.
    virtual IResource* Finish(ResourceParams const& params, std::unique_ptr<PreparedFile> prepared);
    /// Rebuilds `resource` in place from `stream` (which may be null); false when it did nothing.
    virtual bool Restore(IResource* resource, ResourceParams const& params, IIOStream* stream);
};

namespace ResourceMakers {

/// Makes `maker` the one for `type` (compared exactly), replacing any earlier one.
void Register(char const* type, std::unique_ptr<IResourceMaker> maker);
/// The maker of `type`, or null. The raw maker is always there.
IResourceMaker* Find(char const* type);

} // namespace ResourceMakers
