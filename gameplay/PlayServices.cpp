#include "gameplay/PlayServices.h"

#include <set>

#include "base/core/MyDebug.h"

namespace {
PlayServices standIn;
PlayServices* installed = nullptr;
}  // namespace

PlayServices& PlayServices::Current() {
    return installed ? *installed : standIn;
}

void PlayServices::Set(PlayServices* services) {
    installed = services;
}

void PlayServices::NotFilled(std::string_view operation) {
    // The transparent comparator allows lookup by string_view without building a string.
    static std::set<std::string, std::less<>> logged;
    if (logged.count(operation)) return;
    logged.emplace(operation);
    MyDebug::LogWarning("Play services: " + std::string(operation) + " is not connected yet");
}
