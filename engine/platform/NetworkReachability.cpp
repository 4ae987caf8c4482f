/*
 * Walks the system's list of network interfaces until one qualifies; a list that cannot be read
 * counts as no network.
 */
#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine {

bool HasNetworkReachability() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !reachable;
         entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An interface may have no address, hence the null test; the first match also ends the
        // loop.
        reachable = entry->ifa_addr != nullptr && (flags & IFF_UP) != 0 &&
                    (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(interfaces);
    return reachable;
}

}  // namespace engine
