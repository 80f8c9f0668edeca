#pragma once
// The request token of the backend, derived the same way by the game and by tolva-server:
// lower-case hex of HMAC-SHA-256(key, subject). The subject is the identity prefix of get, set
// and link ("u=...", "p=...", "d=...") and the uid of an account deletion. The key is the
// player's own key, which the server hands out once, when it makes the player; a request
// from a player the server does not know yet (a sign-up) is keyed with the app's sign-up key.
#include <string>
#include <string_view>

namespace tolva {

// Empty when the key is empty or the digest cannot be computed.
std::string DeriveRequestToken(std::string_view key, std::string_view subject);
// Compares in constant time, so that a wrong token tells nothing about the right one. An empty
// key matches nothing.
bool RequestTokenMatches(std::string_view key, std::string_view subject, std::string_view token);

}  // namespace tolva
