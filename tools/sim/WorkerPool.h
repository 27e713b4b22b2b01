// WorkerPool: runs jobs in parallel, each in a process of its own.
//
// The game keeps process-wide state (the engine, the registry, the settings store), so every
// job runs in a child forked from this process, which must not have started the game itself.
// At most `workers` children run at once; each writes its answer (any text) to a pipe and
// exits. A child that crashes or exits badly gives the job's `failed` text instead, naming its
// signal or status, and the others go on. While a terminal is on standard error a progress
// bar is drawn there; piped or redirected, nothing is.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sim {

class WorkerPool {
public:
    using Job = std::function<std::string(std::size_t index)>;

    // `workers` 0: one per core.
    explicit WorkerPool(unsigned workers = 0);

    // Runs `count` jobs; the answers in job order. `failed(index, why)` gives a crashed job's answer.
    std::vector<std::string> run(std::size_t count, const Job& job,
                                 const std::function<std::string(std::size_t, const std::string&)>& failed);

    unsigned workers() const { return _workers; }

private:
    void drawProgress(std::size_t done, std::size_t count) const;

    unsigned _workers;
    bool _showProgress;
};

}  // namespace sim
