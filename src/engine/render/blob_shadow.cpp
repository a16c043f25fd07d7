/*
 * Tracks enabled shadows in one shared list of non-owning pointers.
 */
#include "engine/render/blob_shadow.h"

#include <algorithm>

namespace ph {
namespace {
std::vector<BlobShadow*>& Enabled() {
    static std::vector<BlobShadow*> shadows;
    return shadows;
}
}  // namespace

// Returns the live list, not a copy, so enabling or disabling a shadow while iterating it
// invalidates iterators.
const std::vector<BlobShadow*>& BlobShadow::allShadows() {
    return Enabled();
}
void BlobShadow::OnEnable() {
    Enabled().push_back(this);
}
void BlobShadow::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace ph
