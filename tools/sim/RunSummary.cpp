/*
 * Groups run records by player and turns each group into one line of averages and shares, then up
 * to three lines of death causes. One pass over a group gathers its sums, counts and scores, and
 * the figures are worked out from those. Players come out in name order, and no records give an
 * empty string.
 */
#include "tools/sim/RunSummary.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace sim {

std::string summarize(const std::vector<RunRecord>& records) {
    std::map<std::string, std::vector<const RunRecord*>> byPlayer;
    // The groups hold pointers into `records`, so no record is copied. A group exists only once a
    // run is pushed into it, so the divisions below never meet an empty one.
    for (const RunRecord& r : records) byPlayer[r.player].push_back(&r);
    std::string out;
    char line[512];
    for (auto& [player, runs] : byPlayer) {
        std::vector<int> scores;
        double seconds = 0, hearts = 0;
        int survived = 0, medium = 0, hard = 0, revives = 0;
        std::map<std::string, int> causes;
        for (const RunRecord* r : runs) {
            scores.push_back(r->score);
            seconds += r->seconds;
            hearts += r->hearts;
            survived += r->cause == kSurvived;
            // Hard counts as Medium too, so the Medium share is never below the Hard one.
            medium += r->reachedLevel == "Medium" || r->reachedLevel == "Hard";
            hard += r->reachedLevel == "Hard";
            revives += r->revives;
            if (r->cause != kSurvived) causes[r->cause] += 1;
        }
        std::sort(scores.begin(), scores.end());
        // The middle score, or the mean of the two middle ones (as the report's table has it).
        const std::size_t half = scores.size() / 2;
        // Scores 10, 20, 30, 40 give half = 2 and (20 + 30) / 2.0 = 25.
        const double median = scores.size() % 2 ? scores[half] : (scores[half - 1] + scores[half]) / 2.0;
        double mean = 0;
        for (int s : scores) mean += s;
        mean /= static_cast<double>(scores.size());
        const double n = static_cast<double>(runs.size());
        std::snprintf(
            line, sizeof line,
            "%s: %zu runs; score mean %.0f, median %.0f, best %d; lived to the limit %.1f %%; reached "
            "Medium %.1f %%, Hard %.1f %%; %.1f hearts a minute; %d revives\n",
            player.c_str(), runs.size(), mean, median, scores.back(), 100.0 * survived / n,
            100.0 * medium / n, 100.0 * hard / n, seconds > 0 ? 60.0 * hearts / seconds : 0.0, revives);
        out += line;
        std::vector<std::pair<int, std::string>> ranked;
        // Negated counts let the ascending sort put the commonest cause first, with ties in name
        // order.
        for (auto& [cause, count] : causes) ranked.emplace_back(-count, cause);
        std::sort(ranked.begin(), ranked.end());
        for (std::size_t i = 0; i < ranked.size() && i < 3; ++i) {
            std::snprintf(line, sizeof line, "  death by %s: %d\n", ranked[i].second.c_str(),
                          -ranked[i].first);
            out += line;
        }
    }
    return out;
}

}  // namespace sim
