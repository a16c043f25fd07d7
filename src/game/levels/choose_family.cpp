#include "game/levels/choose_family.h"

#include "engine/ui/input_field.h"
#include "game/state/user_prefs.h"

namespace ph {

const MethodTable& ChooseFamily::Methods() const {
    static const MethodTable table =
        MethodTable::Of<ChooseFamily>().Add("UpdatePlayerName", &ChooseFamily::UpdatePlayerName);
    return table;
}

void ChooseFamily::UpdatePlayerName() {
    InputField* field = nameInputField.get();
    if (!field) return;
    // No trimming or validation: the store escapes ":" and ";" and keeps any UTF-8 text, and the
    // field itself never takes a line break, which is the one thing the file cannot hold.
    UserPrefs::playerName = field->text;
    UserPrefs::Save();
}

}  // namespace ph
