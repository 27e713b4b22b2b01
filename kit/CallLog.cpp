/*
 * Keeps all recorded calls in one process-wide vector, oldest first, which every method here reads
 * or changes.
 */
#include "kit/CallLog.h"

namespace kit {
namespace {

std::vector<KitCall>& storage() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static std::vector<KitCall> calls;
    return calls;
}

}  // namespace

void CallLog::record(const std::string& name, const std::string& detail) {
    storage().push_back({name, detail});
}

const std::vector<KitCall>& CallLog::entries() { return storage(); }

std::size_t CallLog::count(const std::string& name) {
    std::size_t n = 0;
    for (const KitCall& call : storage()) n += call.name == name ? 1 : 0;
    return n;
}

// The pointer must not be kept across `record` or `clear`, which can move or drop the entries.
const KitCall* CallLog::last(const std::string& name) {
    const auto& calls = storage();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
        if (it->name == name) return &*it;
    }
    return nullptr;
}

void CallLog::clear() { storage().clear(); }

}  // namespace kit
