/*
 * The folder lives exactly as long as its object, so paths taken from it must not outlast it; the
 * free functions write and read whole files as bytes.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end of
// the test.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace engine {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X's in place with a unique ending, so it needs a writable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "farmshop-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder";
        }
        _path = pattern;
    }
    ~TempFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(input), {});
}

}  // namespace engine
