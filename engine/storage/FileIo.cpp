/*
 * Reads and replaces whole files through POSIX calls, turning failures into FileIoError. A write
 * goes through WriteAndSync into a temporary file, which is synced and closed before the rename
 * puts it in place; a failure on the way removes the temporary file and leaves the target
 * untouched. FileDescriptor owns each open descriptor, so a throw does not leak it.
 */
#include "engine/storage/FileIo.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

namespace engine {
namespace {

[[noreturn]] void ThrowSystemError(std::string_view action, const std::filesystem::path& path,
                                   int error) {
    throw FileIoError(fmt::format("Cannot {} '{}': {}", action, path.string(),
                                  std::system_category().message(error)));
}

// Closes the descriptor on every path out of the function that opened it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    // Closing reports the last deferred write errors, so it is checked like a write.
    int Close() {
        // The number is forgotten even when close fails, so the destructor does not close it
        // again; by then it could belong to another open file.
        int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

// One write may take only part of the bytes: if 4 of 10 go out, the loop continues with the other
// 6. A signal before anything was written just repeats the call.
void WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowSystemError("write", path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void WriteAndSync(const std::filesystem::path& path, std::string_view bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        ThrowSystemError("create", path, errno);
    }
    WriteAll(file.Get(), bytes, path);
    // Must succeed before the rename, or a crash could leave the new name on content that never
    // reached the disk.
    if (::fsync(file.Get()) != 0) {
        ThrowSystemError("flush", path, errno);
    }
    if (file.Close() != 0) {
        ThrowSystemError("close", path, errno);
    }
}

}  // namespace

std::optional<std::string> ReadFileIfExists(const std::filesystem::path& file) {
    FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.Get() < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        ThrowSystemError("open", file, errno);
    }
    std::string bytes;
    char buffer[16384];
    while (true) {
        ssize_t count = ::read(input.Get(), buffer, sizeof(buffer));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowSystemError("read", file, errno);
        }
        // Zero means end of file, so an empty file gives an empty string, not nullopt.
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    try {
        WriteAndSync(temporary, bytes);
    } catch (const FileIoError&) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        // Saved first, because unlink may overwrite errno.
        int error = errno;
        ::unlink(temporary.c_str());
        ThrowSystemError("replace", file, error);
    }
}

}  // namespace engine
