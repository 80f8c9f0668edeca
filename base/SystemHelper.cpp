/*
 * Answers questions about the machine: a hashed device id and the screen's width over height, from
 * which the tablet test is decided.
 */
#include "base/SystemHelper.h"

#include <fstream>

#include "base/Encryption.h"
#include "base/NumberParse.h"
#include "engine/core/Screen.h"

std::string SystemHelper::GetDeviceId() {
    static const std::string id = [] {
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            std::ifstream in(path);
            std::string line;
            if (in && std::getline(in, line) && !TrimAsciiSpace(line).empty())
                return Encryption::HashSHA256(TrimAsciiSpace(line));
        }
        return std::string();
    }();
    return id;
}

float SystemHelper::GetCurrentRatio() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

bool SystemHelper::IsTabletDevice() {
    // Portrait 720x1280 gives 0.5625, not a tablet; 3:4 gives 0.75, a tablet.
    return GetCurrentRatio() >= 0.69849247f;
}

bool SystemHelper::IsTablet() {
    // The first answer is kept, so a later change of screen size does not alter it.
    if (!_isCheckedTablet) {
        _isTablet = IsTabletDevice();
        _isCheckedTablet = true;
    }
    return _isTablet;
}
