#pragma once
// The stored JSON form of the player record: one object with the members "1" to "36" in
// order, null members written as null, enumerations as integers, song stats in their
// compact array form. The cloud bundle carries the same form.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/PlayerModel.h"

class PlayerModelJson {
public:
    static nlohmann::ordered_json ToJson(const PlayerModel& model);
    static std::string ToText(const PlayerModel& model);

    // Reads the members present in `json` into `model`; absent members keep their values.
    // False when `json` is not an object. Members and song stats that cannot be read are
    // skipped (the rest is kept) and described in `problems`.
    static bool FromJson(const nlohmann::ordered_json& json, PlayerModel& model, std::vector<std::string>& problems);
};
