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
// Ownership: the table owns the makers; Create returns a new resource that the caller owns (the loader hands it
// to the registry). Thread: register at start-up; Find may be called from any thread. Failure: Create gives null;
// Restore gives false.
#pragma once

#include "core/io/IOStream.h"
#include "core/resources/Resources.h"

#include <memory>

class IResourceMaker {
public:
    virtual ~IResourceMaker() = default;
    /// A new resource described by `params`, made from `stream` (which may be null); null when it cannot be made.
    virtual IResource* Create(ResourceParams const& params, IIOStream* stream) = 0;
    /// Rebuilds `resource` in place from `stream` (which may be null); false when it did nothing.
    virtual bool Restore(IResource* resource, ResourceParams const& params, IIOStream* stream);
};

namespace ResourceMakers {

/// Makes `maker` the one for `type` (compared exactly), replacing any earlier one.
void Register(char const* type, std::unique_ptr<IResourceMaker> maker);
/// The maker of `type`, or null. The raw maker is always there.
IResourceMaker* Find(char const* type);

} // namespace ResourceMakers
