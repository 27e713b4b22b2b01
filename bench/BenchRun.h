// What the run benchmarks share: where the build's content is, and whether the run has ended.
#pragma once

#include <string>

namespace bench {

// The build's baked content: <build>/bench/brontail_bench -> <build>/assets ("" when unknown).
std::string builtAssets();
// Whether no run is on the stage or its hero is dead.
bool heroIsDead();

}  // namespace bench
