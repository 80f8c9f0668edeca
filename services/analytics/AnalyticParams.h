#pragma once
// Event parameters as the catalogue builds them: names in the order they were added, each
// with a value that is sent as text (integers in decimal, booleans as True or False). An
// empty value stands for a missing one: the analytics service refuses the whole event.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using AnalyticValue = std::variant<std::monostate, bool, int64_t, double, std::string>;
using AnalyticParams = std::vector<std::pair<std::string, AnalyticValue>>;
