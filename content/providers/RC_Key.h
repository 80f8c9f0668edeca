#pragma once
// The remote configuration keys the game reads.
struct RC_Key {
    static constexpr const char* SONG_LIST_VERSION = "SONG_LIST_VERSION_139";
    static constexpr const char* SONG_LIST_URL = "SONG_LIST_URL_139";
    static constexpr const char* GAME_BALANCE = "GAME_BALANCE";
    static constexpr const char* CROSS_PROMO_INFO = "CROSS_PROMO_INFO";
};
