#pragma once
// Whether two JSON values are the same value, kind for kind: nlohmann's == takes 1, 1u and 1.0
// for one value, and 0.0 for -0.0, which a reader standing in for nlohmann's must not.
#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>

namespace testkit {

inline bool SameJson(const nlohmann::json& a, const nlohmann::json& b) {
    using nlohmann::json;
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case json::value_t::object: {
            if (a.size() != b.size()) return false;
            for (auto it = a.begin(); it != a.end(); ++it) {
                const auto other = b.find(it.key());
                if (other == b.end() || !SameJson(*it, *other)) return false;
            }
            return true;
        }
        case json::value_t::array:
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!SameJson(a[i], b[i])) return false;
            return true;
        case json::value_t::number_float: {
            const double x = a.get<double>(), y = b.get<double>();
            return x == y && std::signbit(x) == std::signbit(y);
        }
        default:
            return a == b;
    }
}

}  // namespace testkit
