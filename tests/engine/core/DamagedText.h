#pragma once
// Damaged copies of a text for the readers' tests: one to three edits, each a byte replaced by
// one of `bytes`, a byte dropped, a byte added, or (when allowed) the text cut short there.
#include <random>
#include <string>

namespace testkit {

enum class Damage { KeepsItsEnd, MayCutShort };

inline std::string DamagedCopy(std::string text, std::mt19937& rng, const std::string& bytes, Damage damage) {
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const size_t at = rng() % text.size();
        switch (rng() % (damage == Damage::MayCutShort ? 4 : 3)) {
            case 0:
                text[at] = bytes[rng() % bytes.size()];
                break;
            case 1:
                text.erase(at, 1);
                break;
            case 2:
                text.insert(at, 1, bytes[rng() % bytes.size()]);
                break;
            default:
                text.resize(at);
                break;
        }
    }
    return text;
}

}  // namespace testkit
