#pragma once
// Loads one data asset (a JSON document) from the addressable store and reports failures
// through MyDebug. It keeps no handle and no cache: a loaded asset stays loaded.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

class DataAssetLoader : public engine::Component {
public:
    engine::Task<std::shared_ptr<nlohmann::json>> LoadDataAssetAsync(std::string address);
    // Loads without the caller waiting and logs when nothing came back.
    void LoadExample(const std::string& address);
};
