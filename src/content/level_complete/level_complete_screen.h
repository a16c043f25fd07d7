#pragma once
// The "LevelComplete" menu: the verdict on the pet's behaviour (a picture and one line: a haloed cat
// for a good pet, a horned one for a bad pet), the level's coin reward, the reward wheel, and the
// claim and replay buttons. The status panel shows above it, so the player sees the coins land and
// the bars move.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {
class GameObject;
class Text;
class Transform;
}  // namespace ph

namespace ph::content {

GameObject* BuildLevelCompleteMenu(Transform* canvas);

// Shows the status panel (the "CoinBar" special menu) whenever its object is shown.
class ShowStatusPanel : public Component {
public:
    void OnEnable() override;
};

// The claim button says what it will do: claim the level's coins, or, once they (or the wheel's
// prize) are paid, just continue.
class ClaimLabel : public Component {
public:
    Handle<Text> label;
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

// Writes the verdict's line for the choice made: which bars grow, in the pet's name.
class VerdictLine : public Component {
public:
    Handle<Text> line;
    void OnEnable() override;

    // The line for a verdict: good (polite), bad after an angry choice, bad after the rewarded special.
    static const char* LineFor(bool hell, bool both);
};

}  // namespace ph::content
