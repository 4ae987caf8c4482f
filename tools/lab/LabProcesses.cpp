/*
 * Keeps up to a set number of child processes going and reports one status for each job. Start
 * spawns a job, and its pid goes into a map that leads back to the job's index; waitpid then names
 * the child that ended, and StatusOf turns its wait value into the reported number. Jobs start in
 * list order but may end in any order, so the index ties a status to its job.
 */
#include "tools/lab/LabProcesses.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

extern char** environ;

namespace farmshop::lab {
namespace {

constexpr int kCouldNotStart = 127;

// The child's id, or -1 when it could not start.
pid_t Start(const ProcessJob& job) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, job.output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open above, so stderr shares stdout's file offset and neither overwrites the
    // other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // posix_spawn takes mutable char pointers; this copy supplies them and must outlive the call.
    std::vector<std::string> arguments = job.argv;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = -1;
    const int error = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
}

int StatusOf(int wait) {
    if (WIFEXITED(wait)) {
        return WEXITSTATUS(wait);
    }
    // A child ended by SIGKILL, signal 9, gives 137.
    return WIFSIGNALED(wait) ? 128 + WTERMSIG(wait) : kCouldNotStart;
}

}  // namespace

void RunProcesses(const std::vector<ProcessJob>& jobs, int parallel,
                  const std::function<void(std::size_t, int)>& finished) {
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        // A `parallel` of 0 or less counts as 1, or nothing would ever start.
        while (next < jobs.size() && std::cmp_less(running.size(), std::max(parallel, 1))) {
            const pid_t child = Start(jobs[next]);
            if (child < 0) {
                finished(next, kCouldNotStart);
            } else {
                running[child] = next;
            }
            ++next;
        }
        if (running.empty()) {
            continue;
        }
        int wait = 0;
        const pid_t ended = waitpid(-1, &wait, 0);
        if (ended < 0 && errno == ECHILD) {
            // Someone else reaped them; their status is lost.
            for (const auto& [child, index] : running) {
                finished(index, kCouldNotStart);
            }
            running.clear();
        }
        const auto job = running.find(ended);
        // Also passes over a failed wait, whose -1 is never a key, and children that are not in
        // the map.
        if (job == running.end()) {
            continue;
        }
        // Read before erase invalidates the iterator.
        const std::size_t index = job->second;
        running.erase(job);
        finished(index, StatusOf(wait));
    }
}

}  // namespace farmshop::lab
