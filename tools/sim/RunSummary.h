// RunSummary: the few lines a set of runs comes to, per player kind: runs, score (mean,
// median, best), the share that lived to the time limit, the share that reached Medium and
// Hard, hearts a minute, revives, and the three commonest causes of death.
#pragma once

#include <string>
#include <vector>

#include "tools/sim/RunRecord.h"

namespace sim {

std::string summarize(const std::vector<RunRecord>& records);

}  // namespace sim
