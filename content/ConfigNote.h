#pragma once
// One playable note of a chart, and the raw chart row it is built from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/GameEnums.h"

class BinNote;

// One chart row with its lane codes already read.
class ConfigNoteRecord {
public:
    int32_t ID = 0;
    std::string SFX;
    float AppearTime = 0.0f;
    float Duration1 = 0.0f;
    float Duration2 = 0.0f;
    float Duration3 = 0.0f;
    NoteType Lane1 = NoteType::None;
    NoteType Lane2 = NoteType::None;
    NoteType Lane3 = NoteType::None;
    int32_t VFX = 0;
    // Lane-switch path: flat triples (lane index, start time, end time); empty when the row has none.
    std::vector<float> Switch;

    ConfigNoteRecord() = default;
    // Takes over the row's switch array.
    explicit ConfigNoteRecord(BinNote&& note);
    explicit ConfigNoteRecord(const BinNote& note);
};

// A note of the chart model. Notes are owned by their ConfigNotes; `Twin` points at another
// note of the same model (possibly one the overlap pass dropped from the play list, which the
// model still keeps alive).
class ConfigNote {
public:
    int32_t ID = 0;
    std::string SFX;
    float AppearTime = 0.0f;
    float AppearTimeLate = 0.0f;
    float PerfectTime = 0.0f;
    float Duration = 0.0f;
    float OriginalDuration = 0.0f;
    int32_t Lane = 0;
    NoteType Type = NoteType::None;
    int32_t VFX = 0;
    bool Skipped = false;
    float Scored = 0.0f;
    bool Finished = false;
    TapResult TappedResult = TapResult::None;
    // Lane-switch path: flat triples (lane index, start time, end time) on the PerfectTime clock;
    // empty for every other note.
    std::vector<float> Switch;
    ConfigNote* Twin = nullptr;
    int32_t EndLane = 0;
    int32_t Stage = 0;

    ConfigNote() = default;
    explicit ConfigNote(ConfigNoteRecord record);

    bool IsLong() const;
    bool IsSwipe() const;
    bool IsShortSwipe() const;
    bool IsLongSwipe() const;
    bool IsDiagonalSwipe() const;
    bool IsSimpleTap() const;
    bool IsStage() const;
    bool IsSwitch() const;
    bool IsSwitchSwipe() const;

    // The path changes lane more than once, or stays a while on its first or second lane.
    bool HasSub() const;
    // Number of lane changes of the path; 0 without a path.
    int32_t NumOfSwitchCount() const;
    // Time spent on the path's first lane; 0 without a path.
    float GetFirstRootOfSwitchDuration() const;

    // The held form of a short type; types without one come back unchanged.
    static NoteType ConvertToLongNote(NoteType shortType);
    // A held type 8..13 becomes its short form; returns whether it changed.
    bool ConvertFromLong2Standard();
    void ConvertToMini();

    // A copy with its own switch path, without twin and with stage 0.
    ConfigNote Clone() const;

    static bool IsHeldType(NoteType type);
    static bool IsSwitchType(NoteType type);
    static bool IsStageType(NoteType type);
    // Held form 8..13 to short form; other types unchanged.
    static NoteType ShortFormOf(NoteType type);
};
