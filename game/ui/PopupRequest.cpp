#include "game/ui/PopupRequest.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace farmshop {
namespace {

std::string ShortTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The last scope before any template arguments, which may name scopes of their own.
    const std::size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace

std::string PopupRequest::RequestTypeName() const {
    return ShortTypeName(typeid(*this).name());
}

std::string PopupRequest::PopupTypeName() const {
    return ShortTypeName(PopupType().name());
}

}  // namespace farmshop
