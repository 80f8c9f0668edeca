#pragma once
// A fresh engine on the virtual clock and a fresh writable folder (with its own stored
// settings) for each test of the profile records, with the wall clock pinned.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "base/time/UtcTime.h"
#include "common/RunFlag.h"
#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"

namespace shelltest {

// 2026-03-10 12:00:00 UTC.
inline constexpr int64_t NOW = 1773144000;

class RecordsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        engine::Device::ResetToDefaults();
        UtcTime::SetNowOverride(NOW * 1000);
        savedFlags = {RunFlag::CONTENT_TOOL, RunFlag::CHOP_NOTES, RunFlag::DISABLE_SONG_CACHE,
                      RunFlag::ENABLE_SWITCH_SWIPE};
    }
    void TearDown() override {
        // Before the folder goes: whatever is written on the way down lands in it.
        engine::Engine::Get().Reset();
        UtcTime::SetNowOverride(std::nullopt);
        engine::Device::ResetToDefaults();
        // Loading the records sets the run flags from the developer toggles.
        RunFlag::CONTENT_TOOL = savedFlags[0];
        RunFlag::CHOP_NOTES = savedFlags[1];
        RunFlag::DISABLE_SONG_CACHE = savedFlags[2];
        RunFlag::ENABLE_SWITCH_SWIPE = savedFlags[3];
    }

    static nlohmann::ordered_json Stored(const std::string& key) {
        const std::string text = engine::StoredSettings::GetString(key);
        return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json::parse(text, nullptr, false);
    }
    // Keys that start with `prefix`.
    static std::vector<std::string> KeysWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& k : engine::StoredSettings::Keys())
            if (k.rfind(prefix, 0) == 0) out.push_back(k);
        return out;
    }

    engine::ScopedWritableFolder folder;
    std::array<bool, 4> savedFlags{};
};

}  // namespace shelltest
