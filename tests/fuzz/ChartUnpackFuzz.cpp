// The chart reader on any MessagePack plaintext: no crash, no sanitizer report, and what it
// accepts packs and reads back to the same song.
#include <cmath>
#include <cstring>

#include "content/DataHelper.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Equal, with NaN equal to NaN bit for bit (the packer keeps float bits).
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

bool SameNote(const BinNote& a, const BinNote& b) {
    if (a.ID != b.ID || a.SFX != b.SFX || a.Lane1 != b.Lane1 || a.Lane2 != b.Lane2 || a.Lane3 != b.Lane3) return false;
    if (!SameBits(a.AppearTime, b.AppearTime) || !SameBits(a.Duration1, b.Duration1) ||
        !SameBits(a.Duration2, b.Duration2) || !SameBits(a.Duration3, b.Duration3))
        return false;
    if (a.Switch.has_value() != b.Switch.has_value()) return false;
    if (!a.Switch) return true;
    if (a.Switch->size() != b.Switch->size()) return false;
    for (size_t i = 0; i < a.Switch->size(); ++i)
        if (!SameBits((*a.Switch)[i], (*b.Switch)[i])) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto song = DataHelper::Unpack(fuzz::Input(data, size));
    if (!song) return 0;
    fuzz::Require(song->Records.has_value() && song->Records->size() <= DataHelper::MAX_NOTES);
    const auto again = DataHelper::Unpack(DataHelper::Pack(*song));
    fuzz::Require(again.has_value() && again->Records->size() == song->Records->size());
    for (size_t i = 0; i < song->Records->size(); ++i)
        fuzz::Require(SameNote((*song->Records)[i], (*again->Records)[i]));
    return 0;
}
