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
    // The same as ToJson(model).dump(), written straight to text (the commit's fast path).
    static std::string ToText(const PlayerModel& model);

    // Reads the members present in `json` into `model`; absent members keep their values.
    // False when `json` is not an object. Members and song stats that cannot be read are
    // skipped (the rest is kept) and described in `problems`.
    static bool FromJson(const nlohmann::ordered_json& json, PlayerModel& model, std::vector<std::string>& problems);

    enum class ReadResult { Read, NotJson, NotObject, TooLarge };
    // FromJson on a stored text, read in one pass: the song stats go straight into the record
    // without a JSON tree of their own (the load's fast path). Linear in the text's length;
    // a text past the bounds of a record (jsonread::MAX_...) is TooLarge and nothing is read.
    // A member given twice is read from its last occurrence and named in `problems`.
    static ReadResult FromText(const std::string& text, PlayerModel& model, std::vector<std::string>& problems);
};
