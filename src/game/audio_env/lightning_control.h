#pragma once
// An endless lightning-and-thunder loop: flash (the thunderstorm effect's strike plus a random flash
// animation of the lightning light), thunder a random moment later at a random volume, then a random
// pause before the next flash. It runs while its object is active: deactivating the object stops the
// loop, and activating it again starts it afresh after the initial delay.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/light.h"

namespace ph {

class LightningControl : public Component {
public:
    static constexpr CallName kTriggerLightning{"TriggerLightning"};
    static constexpr CallName kPlayThunderSound{"PlayThunderSound"};
    static constexpr CallName kResetAnimator{"ResetAnimator"};

    float initialThunderDelay = 2.0f;
    float ThunderDelay_Upper = 12.0f;
    float ThunderDelay_Lower = 6.0f;  // half of it is also how long a flash lasts
    Handle<Light> DLight;
    Handle<Animator> DLight_Animator;
    std::vector<std::string> LightningAnimations;
    Handle<AudioSource> Thunder_AS;
    std::vector<std::shared_ptr<const AudioClip>> Thunder_AClips;
    float thunder_Volume_Lower = 0.6f;
    float thunder_Volume_Upper = 1.0f;
    float Sound_Delay_Lower = 0.5f;
    float Sound_Delay_Upper = 2.0f;
    int rand = 0;
    float thunder_Delay = 0.0f;
    float sound_Delay = 0.0f;
    float thunder_Volume = 0.0f;
    int rand_thunder_Clip = 0;

    const MethodTable& Methods() const override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void TriggerLightning();
    void PlayThunderSound();
    void ResetAnimator();

private:
    void BeginLoop();
    bool started_ = false;
};

}  // namespace ph
