#pragma once
// The log file behind LogFile: lines kept in memory and written in large blocks to a file that
// is renamed aside when it reaches its size cap, so a long run keeps a bounded set of files.
//
//   farmshop.log      the newest lines
//   farmshop.log.1    the file before it, up to farmshop.log.<keptFiles>; older ones are removed
//
// A file that already holds lines when the sink opens is renamed aside too, so a new run starts
// an empty file and the numbers always count back from the newest lines.
//
// The size cap and the number of files kept are LogFile::Settings.
//
// A line never straddles two files: the cap is checked before a line goes in, and a line longer
// than the cap gets a file to itself. When renaming or opening fails (the folder went away, a
// folder sits where an old file goes), the lines go on into the file already open, the next try
// waits for another cap's worth of lines, and TakeRotationFailure() says what went wrong once.
//
// Traps: writes are not locked here beyond spdlog's own mutex; WriteOutOnCrash() takes no lock
// and allocates nothing, and is only for a process that is dying of a signal.
#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include <spdlog/sinks/base_sink.h>

#include "engine/core/Log.h"

namespace engine {

class RotatingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    static constexpr std::size_t BufferCapacity = std::size_t{64} * 1024;

    // Throws spdlog_ex when the file cannot be opened.
    RotatingFileSink(std::filesystem::path file, LogFile::Settings settings);
    ~RotatingFileSink() override;
    RotatingFileSink(const RotatingFileSink&) = delete;
    RotatingFileSink& operator=(const RotatingFileSink&) = delete;

    void WriteOutOnCrash();

    // The last rotation's failure, once; nothing when it went well.
    std::optional<std::string> TakeRotationFailure();

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override;

private:
    void WriteOut();
    void Write(const char* data, std::size_t size);
    void Rotate();
    std::error_code ShiftOldFiles();
    std::filesystem::path Numbered(int number) const;

    std::filesystem::path _path;
    LogFile::Settings _settings;
    // Swapped for the new file's only once that is open, so the crash path always has one.
    std::atomic<int> _fd = -1;
    std::size_t _fileBytes = 0;  // written to the current file, the buffer not included
    std::array<char, BufferCapacity> _buffer;
    std::size_t _used = 0;
    std::optional<std::string> _rotationFailure;
};

}  // namespace engine
