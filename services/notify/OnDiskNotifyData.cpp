/*
 * Turns the schedule into compact JSON and back, checking each field on its own so a bad one keeps
 * its default and the other still loads.
 */
#include "services/notify/OnDiskNotifyData.h"

#include <nlohmann/json.hpp>

OnDiskNotifyData OnDiskNotifyData::FromJson(const std::string& text) {
    OnDiskNotifyData data;
    // Exceptions are off here: malformed text parses to a discarded value, which fails the object
    // check.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return data;
    if (const auto it = j.find("0"); it != j.end() && it->is_number_integer()) data.lastLogin = it->get<int64_t>();
    if (const auto it = j.find("1"); it != j.end() && it->is_array()) {
        for (const auto& id : *it) {
            if (id.is_number_integer()) data.raisedNotifications.push_back(id.get<int32_t>());
        }
    }
    return data;
}

std::string OnDiskNotifyData::ToJson() const {
    nlohmann::ordered_json j;
    j["0"] = lastLogin;
    j["1"] = raisedNotifications;
    return j.dump();
}
