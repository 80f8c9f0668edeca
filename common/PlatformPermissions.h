#pragma once
// The platform permission states carried in the player record.
#include <cstdint>

enum class MyPermissionStatus : int32_t { None = 0, Requested = 1, Denied = 2, Approved = 3 };

struct PlatformPermissions {
    MyPermissionStatus iosAtt = MyPermissionStatus::None;
    MyPermissionStatus iosNoti = MyPermissionStatus::None;
    MyPermissionStatus and13Noti = MyPermissionStatus::None;
};
