#pragma once
// The online test of the dialogs: the platform's network reachability is anything but "not
// reachable". No request is made; tests set the reachability on engine::Device.
#include "engine/platform/Device.h"

class NetworkCheck {
public:
    static bool IsOnline() {
        return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
    }
};
