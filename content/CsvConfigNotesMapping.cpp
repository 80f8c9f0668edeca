/*
 * Turns chart data into time-ordered notes and thins out notes that would overlap on screen.
 * Binary and CSV charts run through ReadNotes, which sorts, removes duplicates, links twins and
 * numbers stages; the plain text chart is only sorted and cleared of duplicates. The ConfigNotes
 * owner adopts the notes, and the lists here hold bare pointers to them. PreventOverlapNotes is a
 * separate, later step that needs time-ordered input and the stage numbers, and it changes the
 * notes themselves.
 */
#include "content/CsvConfigNotesMapping.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/core/ConfigParserHelper.h"
#include "base/core/MyDebug.h"
#include "common/GameStaticObj.h"
#include "content/ConfigNotes.h"
#include "content/CsvText.h"
#include "content/DataHelper.h"
#include "engine/assets/Resources.h"
#include "engine/core/Math.h"

namespace {

int32_t N(NoteType t) {
    return static_cast<int32_t>(t);
}
// Both ends are included. The range tests rest on the numeric order of NoteType, so renumbering
// the enum changes which notes they catch.
bool In(NoteType t, int32_t lo, int32_t hi) {
    return N(t) >= lo && N(t) <= hi;
}

// The speed rate of a stage; rates are checked by the model, this only keeps the index inside.
float RateOf(std::span<const float> rates, int32_t stage) {
    // Without rates the base speed applies unchanged. Otherwise a stage past the end takes the
    // last rate: with three rates, stage 4 reads index 2.
    if (rates.empty()) return 1.0f;
    const size_t i = static_cast<size_t>(std::clamp<int32_t>(stage, 0, static_cast<int32_t>(rates.size()) - 1));
    return rates[i];
}

// Compares pointers, so another note with the same ID stays. Only the list shrinks, in unchanged
// order; the note objects are not deleted.
void RemoveByIdentity(std::vector<ConfigNote*>& notes, const std::unordered_set<const ConfigNote*>& gone) {
    if (gone.empty()) return;
    std::erase_if(notes, [&](const ConfigNote* n) { return gone.count(n) != 0; });
}

// The twin follows only while it still has the reference type. The caller passes a type saved
// earlier, because note.Type is overwritten first.
void ToMiniWithTwin(ConfigNote& note, NoteType reference) {
    note.Type = NoteType::Mini;
    if (note.Twin && note.Twin->Type == reference) note.Twin->Type = NoteType::Mini;
}

}  // namespace

NoteType CsvConfigNotesMapping::ParseLane(std::string_view text) {
    // The codes, upper or lower case (not mixed): O M T B L R S, and LT RT LB RB.
    if (text.size() == 1) {
        switch (text[0]) {
            case 'O':
            case 'o':
                return NoteType::Tap;
            case 'M':
            case 'm':
                return NoteType::Mini;
            case 'T':
            case 't':
                return NoteType::Top;
            case 'B':
            case 'b':
                return NoteType::Bottom;
            case 'L':
            case 'l':
                return NoteType::Left;
            case 'R':
            case 'r':
                return NoteType::Right;
            case 'S':
            case 's':
                return NoteType::Stage;
            default:
                return NoteType::None;
        }
    }
    if (text.size() == 2) {
        if (text == "LT" || text == "lt") return NoteType::LeftTop;
        if (text == "RT" || text == "rt") return NoteType::RightTop;
        if (text == "LB" || text == "lb") return NoteType::LeftBottom;
        if (text == "RB" || text == "rb") return NoteType::RightBottom;
    }
    // Empty, longer, unknown and mixed-case texts such as "Lt" end up here.
    return NoteType::None;
}

void CsvConfigNotesMapping::OrderAndDeduplicate(std::vector<ConfigNote*>& notes) {
    // A time that is no number cannot be ordered; such a note could never be played anyway.
    std::erase_if(notes, [](const ConfigNote* n) {
        if (std::isfinite(n->AppearTime)) return false;
        MyDebug::LogWarning("Note " + std::to_string(n->ID) + " has no valid time; it is dropped");
        return true;
    });
    // The sort is stable, so of two notes with equal times the one read first stays in front, and
    // the loop below drops the later one.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const ConfigNote* a, const ConfigNote* b) { return a->AppearTime < b->AppearTime; });
    std::unordered_set<const ConfigNote*> duplicates;
    for (size_t p = 1; p < notes.size(); ++p) {
        const ConfigNote& prev = *notes[p - 1];
        const ConfigNote& cur = *notes[p];
        if (cur.Lane == prev.Lane && std::fabs(cur.AppearTime - prev.AppearTime) < SAME_TIME) {
            duplicates.insert(&cur);
            MyDebug::LogWarning("Remove duplicate note: " + std::to_string(cur.ID) + ", " + engine::EnumName(cur.Type));
        }
    }
    // Erasing waits until the loop is over, so the indexes stay valid and a duplicate still serves
    // as predecessor for the note after it.
    RemoveByIdentity(notes, duplicates);
}

// The reader gets two handlers: one for the start of a record list with its count, one for each
// row. When it reports failure the collected list is dropped and nullopt returned, which differs
// from a valid chart with no notes.
template <typename Read>
std::optional<std::vector<ConfigNote*>> CsvConfigNotesMapping::ReadNotes(ConfigNotes& owner, const Read& read) {
    std::vector<ConfigNote*> notes;
    const bool ok = read(
        [&](size_t count) {
            // A second "Records" replaces the first, as in a BinSong.
            notes.clear();
            notes.reserve(count);
            owner.Reserve(count);
        },
        [&](ConfigNoteRecord&& row) { notes.push_back(owner.Adopt(ConfigNote(std::move(row)))); });
    if (!ok) return std::nullopt;
    // The order matters: twin search stops at the first later time and stage numbering counts
    // stage notes in sequence, so both need sorted notes without duplicates.
    OrderAndDeduplicate(notes);
    FillTwinNotes(notes);
    FillStageNotes(notes);
    return notes;
}

std::optional<std::vector<ConfigNote*>> CsvConfigNotesMapping::Parse(std::span<const uint8_t> bytes,
                                                                     ConfigNotes& owner) {
    return ReadNotes(
        owner, [bytes](const auto& begin, const auto& row) { return DataHelper::DecodeRecords(bytes, begin, row); });
}

std::optional<std::vector<ConfigNote*>> CsvConfigNotesMapping::ParseChartCsv(std::string_view text,
                                                                             ConfigNotes& owner) {
    return ReadNotes(
        owner, [text](const auto& begin, const auto& row) { return DataHelper::ReadCsvRecords(text, begin, row); });
}

// Reads the nine leading columns. A cell that is absent leaves the record's default, so short rows
// work; column 9 is left to the caller.
void CsvConfigNotesMapping::ReadNoteCells(const ChartCsvCells& c, ConfigNoteRecord& record) {
    if (c.Has(0)) record.ID = ConfigParserHelper::ParseInt(c[0]);
    if (c.Has(1)) record.SFX = ConfigParserHelper::ParseString(c[1]);
    if (c.Has(2)) record.AppearTime = ConfigParserHelper::ParseFloat(c[2]);
    if (c.Has(3)) record.Duration1 = ConfigParserHelper::ParseFloat(c[3]);
    if (c.Has(4)) record.Duration2 = ConfigParserHelper::ParseFloat(c[4]);
    if (c.Has(5)) record.Duration3 = ConfigParserHelper::ParseFloat(c[5]);
    // ParseLane matches exact codes, so the cell is cleaned by ParseString first.
    if (c.Has(6)) record.Lane1 = ParseLane(ConfigParserHelper::ParseString(c[6]));
    if (c.Has(7)) record.Lane2 = ParseLane(ConfigParserHelper::ParseString(c[7]));
    if (c.Has(8)) record.Lane3 = ParseLane(ConfigParserHelper::ParseString(c[8]));
}

// Leaves Twin and Stage unfilled, unlike the two readers built on ReadNotes.
std::vector<ConfigNote*> CsvConfigNotesMapping::Parse(std::string_view text, ConfigNotes& owner) {
    std::vector<ConfigNote*> notes;
    bool tooMany = false;
    ForEachChartCsvRow(text, [&](const ChartCsvCells& c) {
        // The return ends only this row's handler and further rows still arrive, so the flag keeps
        // the error to one line.
        if (notes.size() == DataHelper::MAX_NOTES) {
            if (!tooMany)
                MyDebug::LogError("Text chart holds more than " + std::to_string(DataHelper::MAX_NOTES) +
                                  " notes; line " + std::to_string(c.line) + " and after are not read");
            tooMany = true;
            return;
        }
        ConfigNoteRecord record;
        ReadNoteCells(c, record);
        if (c.Has(9)) record.VFX = ConfigParserHelper::ParseInt(c[9]);
        notes.push_back(owner.Adopt(ConfigNote(std::move(record))));
    });
    OrderAndDeduplicate(notes);
    return notes;
}

std::vector<ConfigNote*> CsvConfigNotesMapping::ReadFromResources(ConfigNotes& owner) {
    // A text resource of the resources folder: Configs/SampleTextChart.csv (or .txt).
    const std::optional<std::string> text = engine::Resources::LoadText(RESOURCE_PATH);
    const std::string content = text ? *text : std::string();
    if (content.empty()) {
        MyDebug::LogError(std::string(RESOURCE_PATH) + " IS NOT EXIST");
        return {};
    }
    return Parse(std::string_view(content), owner);
}

// Links each note with the next one in another lane at practically the same time. With three such
// notes in lanes 0, 1 and 2, the first points to the second, while the second and third point to
// each other; a link need not be mutual.
void CsvConfigNotesMapping::FillTwinNotes(std::span<ConfigNote* const> notes) {
    for (size_t i = 0; i < notes.size(); ++i) {
        ConfigNote* a = notes[i];
        for (size_t j = i + 1; j < notes.size(); ++j) {
            ConfigNote* b = notes[j];
            // Times ascend, so the first one too far away ends the search.
            if (!(std::fabs(b->AppearTime - a->AppearTime) < SAME_TIME)) break;
            if (b->Lane != a->Lane) {
                a->Twin = b;
                b->Twin = a;
                break;
            }
        }
    }
}

void CsvConfigNotesMapping::FillStageNotes(std::span<ConfigNote* const> notes) {
    std::array<float, MAX_STAGES> stages{};
    size_t count = 0;
    for (const ConfigNote* n : notes) {
        if (!n->IsStage()) continue;
        if (count == stages.size()) {
            // A song has five stages; a further stage note plays as a note and closes none.
            MyDebug::LogWarning("Chart holds more than 5 stage notes: stage note " + std::to_string(n->ID) +
                                " closes no stage");
            continue;
        }
        stages[count++] = n->PerfectTime;
    }
    for (ConfigNote* n : notes) {
        n->Stage = 0;
        for (int32_t k = 0; k < MAX_STAGES; ++k) {
            // A stage note belongs to the stage it closes. With stage notes at 20 and 45, a note
            // at 20 gets stage 0 and one at 30 gets stage 1.
            if (n->PerfectTime <= stages[static_cast<size_t>(k)]) {
                n->Stage = k;
                break;
            }
        }
    }
}

// Extent from the note's position to its far edge. Types 8 to 18 add their length: a duration of
// 0.5 at speed 10 adds 5 to the half height.
float CsvConfigNotesMapping::GetNoteViewHeight(const ConfigNote& note, float speed) {
    if (note.Type == NoteType::Mini) return haftMiniHeight;
    if (In(note.Type, 8, 18)) return note.Duration * speed + haftStandardHeight;
    return haftStandardHeight;
}

float CsvConfigNotesMapping::CalDistance(const ConfigNote& a, const ConfigNote& b, float speed) {
    return (b.AppearTime - a.AppearTime) * speed;
}

float CsvConfigNotesMapping::GetHaftHeight(const ConfigNote& note) {
    return note.Type == NoteType::Mini ? haftMiniHeight : haftStandardHeight;
}

// Works lane by lane, since only notes of one lane can cover each other. Types, durations and twin
// links change in the shared note objects; the input vector keeps its entries, and the result is a
// new list.
std::vector<ConfigNote*> CsvConfigNotesMapping::PreventOverlapNotes(const std::vector<ConfigNote*>& notes, float speed,
                                                                    std::span<const float> speedRate,
                                                                    bool isBeatScore) {
    std::array<std::vector<ConfigNote*>, 3> lanes;
    for (ConfigNote* n : notes) {
        // Lanes come from construction (0..2); anything else would be no note of the field.
        if (n->Lane >= 0 && n->Lane < 3) lanes[static_cast<size_t>(n->Lane)].push_back(n);
    }
    std::vector<ConfigNote*> result;
    result.reserve(notes.size());
    for (auto& lane : lanes) {
        PreventOverlapLane(lane, speed, speedRate, isBeatScore);
        result.insert(result.end(), lane.begin(), lane.end());
    }
    // The lanes were appended one after another, so time order has to be restored.
    std::stable_sort(result.begin(), result.end(),
                     [](const ConfigNote* a, const ConfigNote* b) { return a->AppearTime < b->AppearTime; });
    return result;
}

// Expects one lane in time order. First it drops same-time notes, then it makes room between close
// neighbours with the mildest change that fits: shorten, change type, and only last remove.
void CsvConfigNotesMapping::PreventOverlapLane(std::vector<ConfigNote*>& notes, float baseSpeed,
                                               std::span<const float> speedRate, bool isBeatScore) {
    // 1. Same-time notes of this lane.
    {
        std::unordered_set<const ConfigNote*> gone;
        std::unordered_set<int32_t> goneIds;
        for (size_t p = 1; p < notes.size(); ++p) {
            // Two same-time notes of lane 0 with a lane 1 note between them were not neighbours in
            // OrderAndDeduplicate; here they are.
            if (std::fabs(notes[p - 1]->AppearTime - notes[p]->AppearTime) < SAME_TIME) {
                gone.insert(notes[p]);
                goneIds.insert(notes[p]->ID);
            }
        }
        RemoveByIdentity(notes, gone);
        if (!goneIds.empty())
            for (ConfigNote* n : notes)
                if (n->Twin && goneIds.count(n->Twin->ID)) n->Twin = nullptr;
    }

    // 2. Each note against the next ten of its lane.
    const float allow = GameStaticObj::NoteAllowOverlapSize;
    std::unordered_set<int32_t> removedIds;
    std::unordered_set<const ConfigNote*> removed;
    // Only marks the note: erasing now would shift the indexes of both loops. The outer loop skips
    // marked IDs, so a removed note no longer pushes others.
    auto remove = [&](ConfigNote* b) {
        removed.insert(b);
        removedIds.insert(b->ID);
    };
    const size_t n = notes.size();
    for (size_t i = 0; i < n; ++i) {
        ConfigNote& a = *notes[i];
        if (removedIds.count(a.ID)) continue;
        // The type before any change, needed to tell whether the twin still matches once a.Type is
        // rewritten.
        const NoteType t = a.Type;
        const float vA = baseSpeed * RateOf(speedRate, a.Stage);
        const float h = GetNoteViewHeight(a, vA);
        for (size_t j = 1; j <= 10 && i + j < n; ++j) {
            ConfigNote& b = *notes[i + j];
            const float vB = baseSpeed * RateOf(speedRate, b.Stage);
            // Free room from a's position to the near edge of b, measured at the speed of b's
            // stage.
            const float gap = CalDistance(a, b, vB) - GetHaftHeight(b);
            // Fits, with the permitted overlap counted in.
            if (h <= gap + allow) continue;
            if (In(a.Type, 8, 18)) {
                if (gap > STANDARD_HEIGHT) {
                    // The length that makes a end just at b's edge. With a half height of 1, vA 10
                    // and a gap of 6, d is 0.5, and 0.5 * 10 + 1 gives 6 again.
                    const float d = (gap - haftStandardHeight) / vA;
                    // h keeps its first value through the inner loop, so this test makes sure that
                    // a later neighbour can only shorten the note further, never lengthen it
                    // again.
                    if (d < a.Duration) {
                        a.Duration = d;
                        // Twins that began with equal length stay equal. OriginalDuration is
                        // compared because Duration may have been cut already.
                        if (a.Twin && a.Twin->Type == t &&
                            engine::Mathf::Approximately(a.Twin->OriginalDuration, a.OriginalDuration))
                            a.Twin->Duration = d;
                    }
                } else if (gap > haftStandardHeight) {
                    // Types 14 to 18 keep their type here, as the short form is taken only for 8
                    // to 13.
                    if (In(a.Type, 8, 13)) a.Type = ConfigNote::ShortFormOf(a.Type);
                    if (a.Twin && a.Twin->Type == t && In(t, 8, 13)) a.Twin->Type = ConfigNote::ShortFormOf(t);
                } else if (gap > haftMiniHeight) {
                    ToMiniWithTwin(a, t);
                } else {
                    remove(&b);
                }
            } else {
                if (gap > haftMiniHeight) {
                    ToMiniWithTwin(a, t);
                } else if (isBeatScore) {
                    // A beat score loses no note in this branch: where b would otherwise be
                    // removed, both notes become Mini.
                    ToMiniWithTwin(a, t);
                    ToMiniWithTwin(b, t);
                } else {
                    remove(&b);
                }
            }
        }
    }
    RemoveByIdentity(notes, removed);
}
