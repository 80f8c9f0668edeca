#pragma once
// The retention schedule kept in the stored settings under "OnDiskNotifyData":
// {"0": lastLogin (Unix seconds, UTC), "1": [ids of the notifications scheduled]}.
#include <cstdint>
#include <string>
#include <vector>

struct OnDiskNotifyData {
    static constexpr const char* KEY_ON_DISK = "OnDiskNotifyData";

    int64_t lastLogin = 0;
    std::vector<int32_t> raisedNotifications;

    // An empty, missing or unreadable text gives an empty schedule with lastLogin 0.
    static OnDiskNotifyData FromJson(const std::string& text);
    std::string ToJson() const;
};
