// StateHash: one digest of the whole game, for telling two runs apart (the `hash` command).
//
// The digest is FNV-1a, 64 bits, over the bytes of the `state` line with every analytics
// event sent since the launch (not only those since the last `state`, so printing states does
// not change it), a newline, and the `tree` line of the whole running scene. It is written as
// {"hash":"<16 lower-case hex digits>"}. Both lines are the driver's own stable JSON (fixed key
// order, numbers printed the same way on every run), so one seed, one starting installation
// and one list of inputs give one hash, in any process and in the sanitizer build alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace driver {

uint64_t fnv1a64(std::string_view bytes);
// The JSON line of the hash of `stateLine` and `treeLine`.
std::string hashLine(const std::string& stateLine, const std::string& treeLine);

}  // namespace driver
