#include "engine/core/RotatingFileSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace engine {
namespace {

// The crash path reads the descriptor from a signal handler.
static_assert(std::atomic<int>::is_always_lock_free);

// write(2) until all is out; safe in a signal handler.
void WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

int OpenEmpty(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

}  // namespace

RotatingFileSink::RotatingFileSink(std::filesystem::path file, LogFile::Settings settings)
    : _path(std::move(file)), _settings(settings) {
    std::error_code ignored;  // a folder that can't be made shows in the open below
    std::filesystem::create_directories(_path.parent_path(), ignored);
    if (std::filesystem::file_size(_path, ignored) > 0) {
        if (const std::error_code error = ShiftOldFiles()) {
            _rotationFailure = fmt::format(
                "The log of the run before is lost: cannot move the old logs of {} aside: {}",
                _path.string(), error.message());
        }
    }
    _fd = OpenEmpty(_path);
    if (_fd < 0) {
        spdlog::throw_spdlog_ex(fmt::format("Failed opening file {} for writing", _path.string()),
                                errno);
    }
}

RotatingFileSink::~RotatingFileSink() {
    std::lock_guard lock(mutex_);
    WriteOut();
    ::close(_fd);
}

void RotatingFileSink::WriteOutOnCrash() {
    WriteAll(_fd, _buffer.data(), _used);
}

std::optional<std::string> RotatingFileSink::TakeRotationFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(_rotationFailure, std::nullopt);
}

void RotatingFileSink::sink_it_(const spdlog::details::log_msg& message) {
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    const std::size_t held = _fileBytes + _used;
    if (held > 0 && held + line.size() > _settings.maxFileBytes) {
        WriteOut();
        Rotate();
    }
    if (_used + line.size() > BufferCapacity) {
        WriteOut();
    }
    if (line.size() > BufferCapacity) {
        Write(line.data(), line.size());
        return;
    }
    std::memcpy(_buffer.data() + _used, line.data(), line.size());
    _used += line.size();
}

void RotatingFileSink::flush_() {
    WriteOut();
}

void RotatingFileSink::WriteOut() {
    Write(_buffer.data(), _used);
    _used = 0;
}

// Counts what was meant to be written, so a file that stops growing (a full disk, a size limit)
// still rotates on time and the next file gets its chance.
void RotatingFileSink::Write(const char* data, std::size_t size) {
    WriteAll(_fd, data, size);
    _fileBytes += size;
}

void RotatingFileSink::Rotate() {
    // Whatever happens below, the next try waits for another cap's worth of lines: a folder that
    // stays broken costs one attempt per cap, not one per line.
    _fileBytes = 0;
    if (const std::error_code error = ShiftOldFiles()) {
        _rotationFailure = fmt::format(
            "Log lines go on into the file already open: cannot move the old logs of {} aside: {}",
            _path.string(), error.message());
        return;
    }
    const int fd = OpenEmpty(_path);
    if (fd < 0) {
        _rotationFailure =
            fmt::format("Log lines go on into the file already open: cannot open a new {}: {}",
                        _path.string(), std::strerror(errno));
        return;
    }
    ::close(_fd.exchange(fd));
}

// Renames farmshop.log to farmshop.log.1, .1 to .2 and so on, dropping the oldest. The file open
// keeps its descriptor through the rename.
std::error_code RotatingFileSink::ShiftOldFiles() {
    std::error_code error;
    std::filesystem::remove(Numbered(_settings.keptFiles), error);
    for (int number = _settings.keptFiles - 1; number >= 0 && !error; --number) {
        if (std::filesystem::exists(Numbered(number), error)) {
            std::filesystem::rename(Numbered(number), Numbered(number + 1), error);
        }
    }
    return error;
}

std::filesystem::path RotatingFileSink::Numbered(int number) const {
    if (number == 0) {
        return _path;
    }
    std::filesystem::path numbered = _path;
    numbered += fmt::format(".{}", number);
    return numbered;
}

}  // namespace engine
