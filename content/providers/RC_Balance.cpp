/*
 * Turns the balance text into the win count, with the default for unusable input.
 */
#include "content/providers/RC_Balance.h"

#include <nlohmann/json.hpp>

#include "content/providers/QX_RC_Controller.h"

void RC_Balance::Read(std::string_view value) {
    // Empty text keeps whatever was read before.
    if (value.empty()) return;
    const auto j = nlohmann::json::parse(value, nullptr, false);
    if (j.is_object()) {
        RC_BalanceData data;
        const auto it = j.find("rating");
        // An object without the key still counts as remote data, with the default of 2.
        if (it == j.end()) {
            _data = data;
            _isRemoteData = true;
            return;
        }
        if (it->is_number_integer()) {
            const int64_t rating = it->get<int64_t>();
            // A rating of 5 is taken; 1, 2.5 or a quoted "5" ends in the default below.
            if (rating > 1 && rating <= INT32_MAX) {
                data.rating = static_cast<int32_t>(rating);
                _data = data;
                _isRemoteData = true;
                return;
            }
        }
    }
    _data = RC_BalanceData{};
    _isRemoteData = false;
}

int32_t RC_Balance::GetRequiredWinGamesToShowRating() {
    if (!QX_RC_Controller::IsInstanceValid()) return RC_BalanceData::DEFAULT_REQUIRED_WIN_GAMES;
    return QX_RC_Controller::Instance()->balance.RequiredWinGamesToShowRating();
}
