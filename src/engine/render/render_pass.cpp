/*
 * Keeps registered passes sorted by order in two parallel vectors, which Add and Remove change
 * together.
 */
#include "engine/render/render_pass.h"

#include <algorithm>

namespace ph {
namespace {
struct Registered {
    std::vector<RenderPass*> passes;
    std::vector<int> orders;  // parallel to passes
};
// Built on first call, so static initialisers can already register passes.
Registered& Passes() {
    static Registered registered;
    return registered;
}
}  // namespace

void RenderPass::Add(RenderPass* pass, int order) {
    Registered& r = Passes();
    if (!pass || std::find(r.passes.begin(), r.passes.end(), pass) != r.passes.end()) return;
    // Lands after equal orders: adding 0 to {0, 100} gives index 1.
    const auto at = std::upper_bound(r.orders.begin(), r.orders.end(), order) - r.orders.begin();
    r.passes.insert(r.passes.begin() + at, pass);
    r.orders.insert(r.orders.begin() + at, order);
}

void RenderPass::Remove(RenderPass* pass) {
    Registered& r = Passes();
    const auto it = std::find(r.passes.begin(), r.passes.end(), pass);
    if (it == r.passes.end()) return;
    // Erased first, while `it` is still valid to give the index.
    r.orders.erase(r.orders.begin() + (it - r.passes.begin()));
    r.passes.erase(it);
}

const std::vector<RenderPass*>& RenderPass::All() {
    return Passes().passes;
}

}  // namespace ph
