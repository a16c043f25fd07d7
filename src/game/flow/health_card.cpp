/*
 * Registers SetNameText by name so it can be bound from outside the code, and ignores the call
 * when no text is assigned.
 */
#include "game/flow/health_card.h"

#include "engine/ui/text.h"

namespace ph {

const MethodTable& HealthCard::Methods() const {
    static const MethodTable table =
        MethodTable::Of<HealthCard>().Add("SetNameText", &HealthCard::SetNameText);
    return table;
}

void HealthCard::SetNameText(const std::string& name) {
    if (namePlace) namePlace->text = name;
}

}  // namespace ph
