/*
 * Loads the links file into a Links value: Load opens it under the data root, and Read passes the
 * field through WebAddress before storing it.
 */
#include "game/ui/Links.h"

#include "engine/platform/WebBrowser.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/DataReader.h"

namespace farmshop {
namespace {

std::string WebAddress(const engine::DataReader& root, std::string_view key) {
    const engine::DataReader field = root.Child(key);
    std::string address = field.AsString();
    // The failure is raised on the field's reader, not the root's, so the error can name the
    // field.
    if (!engine::IsWebAddress(address)) {
        field.Fail("is not an http or https address without spaces");
    }
    return address;
}

}  // namespace

Links Links::Read(const engine::DataReader& root) {
    return {.privacyPolicy = WebAddress(root, "PrivacyPolicy")};
}

Links Links::Load(const std::filesystem::path& dataRoot) {
    const engine::DataFile file = engine::DataFile::Open(dataRoot, FileName);
    return Read(file.Reader());
}

}  // namespace farmshop
