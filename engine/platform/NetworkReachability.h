#pragma once
// Whether the device can reach any network at all: some interface other than the loopback is up.
// It says nothing about the internet being reachable through it, as a phone's reachability flag
// does not either.
//
//   bool online = engine::HasNetworkReachability();
namespace engine {

bool HasNetworkReachability();

}  // namespace engine
