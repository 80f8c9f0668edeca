/*
 * Waits for one engine yield and frees nothing itself.
 */
#include "base/assets/ResourceDriver.h"

engine::Task<void> ResourceDriver::UnloadUnusedAssets() {
    co_await engine::Yield();
}
