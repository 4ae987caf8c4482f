#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine {

std::size_t PreviousUtf8Start(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    if (at == 0) {
        return 0;
    }
    // A sequence is at most four bytes: look back that far for a lead whose sequence ends here.
    for (std::size_t back = 2; back <= 4 && back <= at; ++back) {
        if (DecodeUtf8(text, at - back).length == back) {
            return at - back;
        }
    }
    return at - 1;
}

std::size_t CountUtf8(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += DecodeUtf8(text, i).length) {
        ++count;
    }
    return count;
}

std::size_t Utf8PrefixLength(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t count = 0; count < characters && end < text.size(); ++count) {
        end += DecodeUtf8(text, end).length;
    }
    return end;
}

}  // namespace engine
