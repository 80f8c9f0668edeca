/*
 * Turns the device's memory in megabytes into a price tier by testing rising upper bounds in
 * order, so 3999 is Low and 4000 is Medium.
 */
#include "base/quality/DevicePriceDetector.h"

#include "engine/platform/Device.h"

DevicePrice DevicePriceDetector::PriceOfMemory(int megabytes) {
    if (megabytes < 3000) return DevicePrice::VeryLow;
    if (megabytes < 4000) return DevicePrice::Low;
    if (megabytes < 5000) return DevicePrice::Medium;
    if (megabytes < 8000) return DevicePrice::High;
    return DevicePrice::SuperHigh;
}

DevicePrice DevicePriceDetector::DetectPrice() {
    return PriceOfMemory(engine::Device::systemMemorySize());
}
