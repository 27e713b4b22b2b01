/*
 * Runs each job in a forked child and gathers the answers through pipes. The parent alternates
 * between filling free worker slots and polling the open pipes; end of file on a pipe means that
 * the child is finished, and its exit status then decides between its answer and the failed text.
 * Answers are stored by job index, so the order in which children finish does not matter.
 */
#include "tools/sim/WorkerPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <thread>

namespace sim {

namespace {

constexpr int kBarWidth = 40;

struct Child {
    std::size_t index = 0;
    int pipe = -1;
    std::string answer;
};

// Writes all of `text` to `fd`, however the pipe splits it.
void writeAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

std::string whyItFailed(int status) {
    if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "ended abnormally";
}

}  // namespace

WorkerPool::WorkerPool(unsigned workers)
    : _workers(workers > 0 ? workers : std::max(1u, std::thread::hardware_concurrency())),
      _showProgress(isatty(STDERR_FILENO) == 1) {}

void WorkerPool::drawProgress(std::size_t done, std::size_t count) const {
    if (!_showProgress || count == 0) return;
    // Multiplying before dividing keeps the whole-number result useful: 25 of 200 fills 40 * 25 /
    // 200 = 5 places. The string of marks must be at least kBarWidth long.
    const int filled = static_cast<int>(kBarWidth * done / count);
    std::fprintf(stderr, "\r[%.*s%*s] %zu/%zu", filled, "########################################",
                 kBarWidth - filled, "", done, count);
    if (done == count) std::fputc('\n', stderr);
    std::fflush(stderr);
}

std::vector<std::string> WorkerPool::run(
    std::size_t count, const Job& job,
    const std::function<std::string(std::size_t, const std::string&)>& failed) {
    std::vector<std::string> answers(count);
    std::map<pid_t, Child> running;
    std::size_t next = 0, done = 0;
    std::fflush(nullptr);  // nothing buffered is written twice by the children
    drawProgress(0, count);
    while (done < count) {
        while (next < count && running.size() < _workers) {
            int fds[2];
            if (pipe(fds) != 0) break;
            pid_t pid = fork();
            if (pid == 0) {
                close(fds[0]);
                writeAll(fds[1], job(next));
                close(fds[1]);
                // _exit skips the exit handlers and static destructors that the child inherited
                // from the parent.
                _exit(0);
            }
            // The parent must drop its write end before the next fork. Otherwise it, or a later
            // child with a copy, would hold the pipe open and end of file would not arrive when
            // this child ends.
            close(fds[1]);
            if (pid < 0) {
                close(fds[0]);
                answers[next] = failed(next, "could not start a process");
                ++next;
                ++done;
                continue;
            }
            running[pid] = Child{next++, fds[0], {}};
        }
        // Polling an empty list without a timeout would block with nothing to wake it.
        if (running.empty()) continue;
        std::vector<pollfd> polls;
        for (auto& [pid, child] : running) polls.push_back(pollfd{child.pipe, POLLIN, 0});
        poll(polls.data(), polls.size(), -1);
        for (const pollfd& p : polls) {
            // Any event counts, not just POLLIN, since a child that closes its pipe without more
            // data may show only as a hang-up.
            if (p.revents == 0) continue;
            for (auto it = running.begin(); it != running.end(); ++it) {
                Child& child = it->second;
                if (child.pipe != p.fd) continue;
                char buffer[4096];
                ssize_t n = read(child.pipe, buffer, sizeof buffer);
                if (n > 0) {
                    child.answer.append(buffer, static_cast<std::size_t>(n));
                    // One buffer per pass is enough; poll reports the pipe again while data
                    // remains.
                    break;
                }
                close(child.pipe);
                int status = 0;
                // Collects the exit status, and also keeps finished children from staying behind
                // as zombies.
                waitpid(it->first, &status, 0);
                bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
                answers[child.index] = ok ? child.answer : failed(child.index, whyItFailed(status));
                running.erase(it);
                drawProgress(++done, count);
                // The erase has made the iterator invalid, so the inner loop must end here.
                break;
            }
        }
    }
    return answers;
}

}  // namespace sim
