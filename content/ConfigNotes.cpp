/*
 * Builds the chart model of one play and keeps its notes alive. A constructor has the bytes parsed
 * into notes held in the block store, then Finish applies the balance and the overlap pass and
 * fills the play list. The play list and twin links are plain pointers into the store, so the
 * store must never move a note. The queries look at the play list only, not at notes the passes
 * dropped.
 */
#include "content/ConfigNotes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/core/MyDebug.h"
#include "common/RunFlag.h"
#include "content/CsvConfigNotesMapping.h"

namespace {

int32_t N(NoteType t) {
    return static_cast<int32_t>(t);
}
bool In(NoteType t, int32_t lo, int32_t hi) {
    return N(t) >= lo && N(t) <= hi;
}

// A stage past the end uses the last rate, and an empty list gives 1.
float RateOf(std::span<const float> rates, size_t stage) {
    if (rates.empty()) return 1.0f;
    return rates[std::min(stage, rates.size() - 1)];
}

bool Usable(float v) {
    return std::isfinite(v) && v > 0.0f;
}

// Five usable stage speed rates. A song row without speed columns gives rates of 0, which
// would stop its notes and divide the hold trim by zero: such a rate plays at the base speed.
std::vector<float> CheckedRates(std::span<const float> given) {
    std::vector<float> rates(5, 1.0f);
    // A list of the wrong length counts as repaired too. Given 1.2 and 0, the result is 1.2, 1, 1,
    // 1, 1 with a warning; rates after the fifth are ignored.
    bool repaired = given.size() != rates.size();
    for (size_t k = 0; k < rates.size(); ++k) {
        if (k < given.size() && Usable(given[k]))
            rates[k] = given[k];
        else
            repaired = true;
    }
    if (repaired) {
        std::string text;
        for (size_t k = 0; k < given.size(); ++k) text += (k ? "," : "") + std::to_string(given[k]);
        MyDebug::LogWarning("Chart speed rates [" + text + "] are not five positive numbers; 1 is used where not");
    }
    return rates;
}

}  // namespace

ConfigNotes::ConfigNotes(std::span<const uint8_t> bytes, float speed, std::span<const float> speedRates,
                         float balance) {
    Finish(CsvConfigNotesMapping::Parse(bytes, *this), speed, speedRates, balance);
}

ConfigNotes::ConfigNotes(const ChartBytes& chart, float speed, std::span<const float> speedRates, float balance) {
    if (chart.form == ChartBytes::Form::CsvText) {
        // A view over the chart's own bytes, without a copy; it is needed only while the parser
        // runs.
        const std::string_view text(reinterpret_cast<const char*>(chart.bytes.data()), chart.bytes.size());
        Finish(CsvConfigNotesMapping::ParseChartCsv(text, *this), speed, speedRates, balance);
    } else {
        Finish(CsvConfigNotesMapping::Parse(chart.bytes, *this), speed, speedRates, balance);
    }
}

void ConfigNotes::Finish(std::optional<std::vector<ConfigNote*>> notes, float speed, std::span<const float> speedRates,
                         float balance) {
    // Nothing here means the read failed, which differs from a chart that was read and has no
    // notes: the latter is still valid.
    if (!notes) {
        MyDebug::LogError("Chart could not be read; the chart model is empty");
        return;
    }
    valid = true;
    const std::vector<float> rates = CheckedRates(speedRates);
    // Both passes turn times into lengths along the lane: without a travel speed they mean nothing.
    const bool hasSpeed = Usable(speed);
    if (!hasSpeed && (balance != 0.0f || RunFlag::CHOP_NOTES))
        MyDebug::LogWarning("Chart speed " + std::to_string(speed) +
                            " is not positive; hold trim and overlap "
                            "pass are skipped");
    // Runs even without a usable speed, because the time shift does not need one; Balance leaves
    // out the trim itself. It comes before the overlap pass, which thus sees the shifted times and
    // trimmed lengths.
    if (balance != 0.0f) Balance(*notes, balance, speed, rates);
    if (RunFlag::CHOP_NOTES && hasSpeed)
        Records.notes = CsvConfigNotesMapping::PreventOverlapNotes(*notes, speed, rates, balance != 0.0f);
    else
        Records.notes = std::move(*notes);
}

void ConfigNotes::Reserve(size_t count) {
    // Only the last block is checked. If its free room is too small a new block is opened, and the
    // free slots of the old one stay unused.
    if (!store.empty() && store.back().capacity() - store.back().size() >= count) return;
    // Growing the outer vector moves the inner vectors but not their heap buffers, so notes
    // already handed out keep their addresses.
    store.emplace_back().reserve(std::max<size_t>(count, 64));
}

ConfigNote* ConfigNotes::Adopt(ConfigNote note) {
    // A full block is never pushed to: that would reallocate it and leave the play list and twin
    // pointers dangling.
    if (store.empty() || store.back().size() == store.back().capacity()) Reserve(64);
    store.back().push_back(std::move(note));
    return &store.back().back();
}

bool ConfigNotes::IsContainSwipeNote() const {
    for (const ConfigNote& n : Records)
        if (n.IsSwipe()) return true;
    return false;
}

void ConfigNotes::Balance(std::span<ConfigNote* const> notes, float balance, float speed,
                          std::span<const float> speedRate) {
    if (balance < 100.0f) {
        for (ConfigNote* n : notes) {
            n->AppearTime += balance;
            n->PerfectTime += balance;
            // The path's times run on the same clock as PerfectTime, so they must shift by the
            // same amount. Lanes, at index k, are left alone.
            if (n->IsSwitch() && n->Switch.size() >= 3) {
                for (size_t k = 0; k + 2 < n->Switch.size(); k += 3) {
                    n->Switch[k + 1] += balance;
                    n->Switch[k + 2] += balance;
                }
            }
        }
    }
    // Counts the stage notes passed so far, so the notes must come in play order for each hold to
    // get its own stage's rate.
    size_t i = 0;
    float rate = RateOf(speedRate, 0);
    for (ConfigNote* n : notes) {
        // Without a travel speed there is no view length to trim by.
        const float stageSpeed = rate * speed;
        // With rate 1.5 and speed 10 the view length is divided by 15. Switch types 14..18 are not
        // trimmed, and OriginalDuration keeps the untrimmed value.
        if (In(n->Type, 8, 13) && std::isfinite(stageSpeed) && stageSpeed > 0.0f)
            n->Duration -= CsvConfigNotesMapping::haftStandardHeight / stageSpeed;
        // The rate changes after the stage note itself was handled, so a StageHold is trimmed at
        // the rate of the stage it closes. The count stops at 4, the index of the fifth rate.
        if (i <= 3 && n->IsStage()) {
            ++i;
            rate = RateOf(speedRate, i);
        }
    }
}

void ConfigNotes::LoadFromResources() {
    // Takes the list as read: neither the balance nor the overlap pass runs on it.
    Records.notes = CsvConfigNotesMapping::ReadFromResources(*this);
    valid = true;
}

bool ConfigNotes::IsContainHoldNote() const {
    for (const ConfigNote& n : Records)
        if (In(n.Type, 8, 18)) return true;
    return false;
}

bool ConfigNotes::IsContainHoldSwipeNote() const {
    for (const ConfigNote& n : Records)
        if (In(n.Type, 10, 13) || In(n.Type, 15, 18)) return true;
    return false;
}

ConfigNote* ConfigNotes::FindByID(int32_t id) const {
    for (ConfigNote& n : Records)
        if (n.ID == id) return &n;
    return nullptr;
}

void ConfigNotes::Development() {
    for (ConfigNote& n : Records)
        if (n.IsSwitch()) n.Type = NoteType::SwitchSwipeBottom;
}
