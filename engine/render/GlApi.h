#pragma once
// The OpenGL entry points for the engine's GL files, from the system's GL library with its
// prototypes (no loader). Only calls that OpenGL ES 3.0 also has are used, so a port to ES needs
// only its own headers here.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>

namespace engine {

// A byte offset into the bound buffer, in the pointer form the attribute calls take.
inline const void* GlByteOffset(std::size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the GL calls take the offset as a pointer
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

}  // namespace engine
