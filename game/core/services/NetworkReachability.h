#pragma once
// Whether the device has any network: a non-loopback interface that is up and running with an
// address. Like a phone's "carrier or local network" reachability, it says nothing about whether a
// particular server answers.
namespace bonebox {

bool IsNetworkReachable();

}  // namespace bonebox
