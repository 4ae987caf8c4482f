#pragma once
// Runs programs as child processes, a few at a time, each with its output in a file of its own.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace farmshop::lab {

struct ProcessJob {
    std::vector<std::string> argv;  // the program first
    std::filesystem::path output;   // stdout and stderr, started afresh
};

// Runs every job, at most `parallel` at once; `finished(index, status)` is called on this thread
// as each ends: its exit code, 128 + the signal that ended it, or 127 when it could not start.
void RunProcesses(const std::vector<ProcessJob>& jobs, int parallel,
                  const std::function<void(std::size_t, int)>& finished);

}  // namespace farmshop::lab
