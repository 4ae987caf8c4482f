/*
 * Returns the APPLICATION_VERSION macro, which must be defined for this source to compile.
 */
#include "engine/core/ApplicationVersion.h"

namespace engine {

std::string_view ApplicationVersion() {
    return APPLICATION_VERSION;
}

}  // namespace engine
