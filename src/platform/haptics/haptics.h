#pragma once
// The haptics plug-in: initialised once at start-up, then a short "pop" on request.
namespace ph::platform {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Initialize() = 0;
    // One short pop.
    virtual void Pop() = 0;
};

}  // namespace ph::platform
