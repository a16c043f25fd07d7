#include "engine/render/render_pass.h"

#include <algorithm>

namespace ph {
namespace {
std::vector<RenderPass*>& Passes() {
    static std::vector<RenderPass*> passes;
    return passes;
}
}  // namespace

void RenderPass::Add(RenderPass* pass) {
    auto& passes = Passes();
    if (pass && std::find(passes.begin(), passes.end(), pass) == passes.end()) passes.push_back(pass);
}

void RenderPass::Remove(RenderPass* pass) { std::erase(Passes(), pass); }

const std::vector<RenderPass*>& RenderPass::All() { return Passes(); }

}  // namespace ph
