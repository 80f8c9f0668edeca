// The chart loader on any MessagePack plaintext, encrypted with the chart key as a chart file
// would be: reading, ordering, twins, stages, the balance pass and (on odd first bytes) the
// overlap pass. No crash, no sanitizer report; a loaded model is well formed.
#include "common/RunFlag.h"
#include "content/ConfigNotes.h"
#include "content/DataHelper.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto encrypted = DataHelper::EncryptBytesToBytes_Aes(
        fuzz::Input(data, size), fuzz::Input(reinterpret_cast<const uint8_t*>(ContentSettings::ChartKey().data()), 32),
        fuzz::Input(reinterpret_cast<const uint8_t*>(ContentSettings::ChartIV().data()), 16));
    RunFlag::CHOP_NOTES = size > 0 && (data[0] & 1);
    const float rates[5] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f};
    ConfigNotes model(encrypted, 4.0f, rates, size > 1 && (data[1] & 1) ? 0.05f : 0.0f);
    if (!model.IsValid()) {
        fuzz::Require(model.Records.empty());
        return 0;
    }
    fuzz::Require(model.Records.size() <= DataHelper::MAX_NOTES);
    for (const ConfigNote& n : model.Records) {
        fuzz::Require(n.Lane >= 0 && n.Lane < 3);
        fuzz::Require(n.Stage >= 0 && n.Stage < 5);
        fuzz::Require(n.Switch.size() % 3 == 0);
    }
    return 0;
}
