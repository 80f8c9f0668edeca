#pragma once
// What the asset driver's events say: which key, and whether its load succeeded (always
// true for a release).
#include <string>
#include <utility>

class AddressableEventArgs {
public:
    AddressableEventArgs(std::string address, bool success) : Address(std::move(address)), Success(success) {}

    const std::string Address;
    const bool Success;
};
