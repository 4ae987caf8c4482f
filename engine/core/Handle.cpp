/*
 * Holds the one pool behind every Ref, built on first use.
 */
#include "engine/core/Handle.h"

namespace engine {

SlotPool<Object*, Object>& ObjectRegistry::Pool() {
    static SlotPool<Object*, Object> pool;
    return pool;
}

}  // namespace engine
