#include "game/flow/input_field_sound.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/ui/input_field.h"
#include "game/audio_env/sound_manager.h"

namespace ph {

void InputFieldSound::Awake() {
    auto* field = GetComponent<InputField>();
    if (!field) {
        Debug::LogWarning("[ui] InputFieldSound on \"" + gameObject()->name +
                          "\" has no InputField beside it");
        return;
    }
    // The field's select list outlives nothing but its field; the handle keeps a removed sound quiet.
    Handle<InputFieldSound> self(this);
    field->onSelect.AddListener([self] {
        if (self && self->isActiveAndEnabled()) self->OnSelected();
    });
}

void InputFieldSound::OnSelected() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudioClip(sound->buttonClick, false);
}

}  // namespace ph
