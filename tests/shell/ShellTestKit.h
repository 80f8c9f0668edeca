#pragma once
// A fresh engine on the virtual clock and a fresh writable folder (with its own stored
// settings) for each test of the profile records, with the wall clock pinned.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "base/time/UtcTime.h"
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
        UtcTime::SetNowOverride(NOW * 1000);
    }
    void TearDown() override {
        // Before the folder goes: whatever is written on the way down lands in it.
        engine::Engine::Get().Reset();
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

    // The copies of unreadable records kept beside the database (StoredRecordBackup) whose
    // names start with `prefix`, in name order.
    static std::vector<std::filesystem::path> KeptCopies(const std::string& prefix) {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(engine::Storage::WritableFolder(), ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string FileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Removes every kept copy (between the cases of a table).
    static void RemoveKeptCopies() {
        for (const auto& p : KeptCopies("")) {
            const std::string name = p.filename().string();
            if (name.find("-unreadable-") != std::string::npos) std::filesystem::remove(p);
        }
    }

    engine::ScopedWritableFolder folder;
};

}  // namespace shelltest
