#include "game/ui/PopupRequest.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include <cxxabi.h>

namespace farmshop {
namespace {

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The last scope before any template arguments, which may name scopes of their own; the
    // frame's screens keep their namespace, as they share their names with the game's.
    const std::size_t scope = name.rfind("::", name.find('<'));
    if (scope == std::string::npos) {
        return name;
    }
    constexpr std::string_view kFrameScope = "framework::";
    const bool frame = std::string_view(name).substr(0, scope + 2).ends_with(kFrameScope);
    return name.substr(scope + 2 - (frame ? kFrameScope.size() : 0));
}

}  // namespace

std::string PopupRequest::RequestTypeName() const {
    return ShortTypeName(typeid(*this).name());
}

std::string PopupRequest::PopupTypeName() const {
    return ShortTypeName(PopupType().name());
}

}  // namespace farmshop
