/*
 * Hashes the two lines of a run, joined by a newline, in one pass over their bytes.
 */
#include "tools/driver/StateHash.h"

#include <cstdio>

namespace driver {

namespace {

constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

}  // namespace

uint64_t fnv1a64(std::string_view bytes) {
    uint64_t hash = kFnvOffsetBasis;
    for (char byte : bytes) {
        // Plain char may be signed; without the cast a byte such as 0xC3 would flip the hash's
        // upper bits too.
        hash ^= static_cast<unsigned char>(byte);
        hash *= kFnvPrime;
    }
    return hash;
}

std::string hashLine(const std::string& stateLine, const std::string& treeLine) {
    char text[40];
    std::snprintf(text, sizeof text, "{\"hash\":\"%016llx\"}",
                  static_cast<unsigned long long>(fnv1a64(stateLine + '\n' + treeLine)));
    return text;
}

}  // namespace driver
