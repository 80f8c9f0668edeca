#pragma once
// The request token of the backend: lower-case hex of HMAC-SHA-256(secret, subject), where
// the subject is the identity prefix ("u=...", "p=...", "d=...") of get, set and link, and
// the uid of an account deletion. The game derives the same token (WebApi::GetToken); both
// read the secret from their settings.
#include <string>
#include <string_view>

namespace tolva::server {

std::string DeriveToken(std::string_view secret, std::string_view subject);
// Compares in constant time, so that a wrong token tells nothing about the right one.
bool TokenMatches(std::string_view secret, std::string_view subject, std::string_view token);

}  // namespace tolva::server
