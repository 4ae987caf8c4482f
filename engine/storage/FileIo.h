#pragma once
// Whole-file reads and crash-safe whole-file writes for small files (data files, records).
//
//   std::optional<std::string> text = ReadFileIfExists(folder / "Clock.data");
//   WriteFileAtomically(folder / "Clock.data", bytes);
//
// WriteFileAtomically writes "<file>.tmp" in the same folder, flushes it to the disk and renames
// it over the file, so readers and a later start see either the old or the new content, never a
// mix, even when the process dies or the disk fills up mid-write. Traps: the folder must exist; a
// stale "<file>.tmp" left by a killed process is simply overwritten; both functions throw
// FileIoError whose message names the path and the system's reason.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class FileIoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's bytes, or nothing when it does not exist. Any other failure throws FileIoError.
std::optional<std::string> ReadFileIfExists(const std::filesystem::path& file);

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
