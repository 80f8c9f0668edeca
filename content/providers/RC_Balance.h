#pragma once
// The game balance of remote configuration: how many won games come before the store rating
// prompt. A value that is missing, not JSON or at most 1 gives the default of 2.
#include <cstdint>
#include <string_view>

struct RC_BalanceData {
    static constexpr int32_t DEFAULT_REQUIRED_WIN_GAMES = 2;
    int32_t rating = DEFAULT_REQUIRED_WIN_GAMES;
};

class RC_Balance {
public:
    void Read(std::string_view value);
    int32_t RequiredWinGamesToShowRating() const { return _data.rating; }
    bool IsRemoteData() const { return _isRemoteData; }
    // The controller's value when it exists, else the default.
    static int32_t GetRequiredWinGamesToShowRating();

private:
    RC_BalanceData _data;
    bool _isRemoteData = false;
};
