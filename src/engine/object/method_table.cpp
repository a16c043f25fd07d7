/*
 * Finds a callable method by exact name with a linear scan; the first match wins, null means
 * unlisted.
 */
#include "engine/object/method_table.h"

namespace ph {

const MethodTable::Entry* MethodTable::Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

const MethodTable& MethodTable::Empty() {
    static const MethodTable empty;
    return empty;
}

}  // namespace ph
