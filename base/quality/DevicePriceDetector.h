#pragma once
// The price tier of this device by its system memory.
#include "base/quality/DevicePrice.h"

class DevicePriceDetector {
public:
    // Below 3000 MB VeryLow, below 4000 Low, below 5000 Medium, below 8000 High, else SuperHigh.
    static DevicePrice PriceOfMemory(int megabytes);
    static DevicePrice DetectPrice();
};
