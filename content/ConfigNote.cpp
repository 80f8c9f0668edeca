/*
 * Turns a raw chart row into a playable note and answers questions about the note's type. A row
 * first becomes a ConfigNoteRecord with parsed lane codes; the ConfigNote constructor then settles
 * duration, lane, type and switch path, in that order, because each step uses the one before. The
 * type questions compare numeric ranges of NoteType, so they depend on how that enum is numbered.
 */
#include "content/ConfigNote.h"

#include <cmath>
#include <string>

#include "base/core/MyDebug.h"
#include "common/RunFlag.h"
#include "content/BinNote.h"
#include "content/CsvConfigNotesMapping.h"

namespace {

int32_t N(NoteType t) {
    return static_cast<int32_t>(t);
}
// Both bounds are inclusive. Renumbering NoteType would silently change the groups tested with
// this helper.
bool In(NoteType t, int32_t lo, int32_t hi) {
    return N(t) >= lo && N(t) <= hi;
}

// A lane-switch path the note rules can read: whole triples, at least two of them, lanes
// 0..2 and finite times. Anything else is dropped with a warning, so that the note plays as
// the lane code of its row says and the rest of the chart is untouched.
void CheckSwitchPath(int32_t id, std::vector<float>& path) {
    if (path.empty()) return;
    const char* fault = nullptr;
    // Six values are the least that describe a change of lane: one triple for the lane left and
    // one for the lane reached.
    if (path.size() % 3 != 0 || path.size() < 6) {
        fault = "is no whole run of two or more triples";
    } else {
        // The loop ends at the first faulty triple, so the warning names one fault even when later
        // triples are bad too.
        for (size_t k = 0; k < path.size() && !fault; k += 3) {
            const float lane = path[k];
            // Written as a negated range so that a NaN lane, which fails both comparisons, is
            // caught as well.
            if (!(lane >= 0.0f && lane < 3.0f)) fault = "names a lane outside 0..2";
            if (!std::isfinite(path[k + 1]) || !std::isfinite(path[k + 2])) fault = "holds a time that is no number";
        }
    }
    if (!fault) return;
    MyDebug::LogWarning("Note " + std::to_string(id) + ": lane-switch path of " + std::to_string(path.size()) +
                        " values " + fault + "; the path is dropped");
    path.clear();
}

}  // namespace

// Moves the sound name and the switch path out of the row. Here an absent text or array becomes an
// empty one, and an absent lane is parsed as empty text. VFX has no source in the row and stays 0.
ConfigNoteRecord::ConfigNoteRecord(BinNote&& note)
    : ID(note.ID),
      SFX(note.SFX ? std::move(*note.SFX) : std::string()),
      AppearTime(note.AppearTime),
      Duration1(note.Duration1),
      Duration2(note.Duration2),
      Duration3(note.Duration3),
      Lane1(CsvConfigNotesMapping::ParseLane(note.Lane1 ? *note.Lane1 : std::string_view())),
      Lane2(CsvConfigNotesMapping::ParseLane(note.Lane2 ? *note.Lane2 : std::string_view())),
      Lane3(CsvConfigNotesMapping::ParseLane(note.Lane3 ? *note.Lane3 : std::string_view())),
      Switch(note.Switch ? std::move(*note.Switch) : std::vector<float>()) {}

// Works on a temporary copy, so the caller's row keeps its contents.
ConfigNoteRecord::ConfigNoteRecord(const BinNote& note) : ConfigNoteRecord(BinNote(note)) {}

ConfigNote::ConfigNote(ConfigNoteRecord record) {
    ID = record.ID;
    SFX = std::move(record.SFX);
    AppearTime = record.AppearTime;
    PerfectTime = record.AppearTime;
    // The last positive duration of the row wins, whichever lane it was written for.
    for (float d : {record.Duration1, record.Duration2, record.Duration3}) {
        // Durations 0.5, 0 and 0.8 give 0.8. Zero, negative, NaN and infinite values are passed
        // over, and with none left Duration stays 0.
        if (d > 0.0f && std::isfinite(d)) {
            Duration = d;
            OriginalDuration = d;
        }
    }
    const NoteType lanes[3] = {record.Lane1, record.Lane2, record.Lane3};
    for (int32_t i = 0; i < 3; ++i) {
        // The last lane with a code wins: Tap, None, Top gives lane 2. A row without any code
        // keeps lane 0 and type None.
        if (lanes[i] == NoteType::None) continue;
        Lane = i;
        // Needs the final Duration, which is why the durations are read first. A Top with a
        // positive duration becomes TopHold; a Mini keeps its type.
        Type = (Duration > 0.0f && In(lanes[i], 1, 7)) ? ConvertToLongNote(lanes[i]) : lanes[i];
    }
    EndLane = Lane;
    VFX = record.VFX;
    Switch = std::move(record.Switch);
    // Must run before the path is used below: it leaves the path either empty or with at least two
    // triples and lanes that convert to 0..2.
    CheckSwitchPath(ID, Switch);
    if (!Switch.empty()) {
        // The shift by 5 maps the long swipes 10..13 onto the switch swipes 15..18 in the same
        // order, so 10 becomes 15. Other types, None included, become a plain Switch.
        if (RunFlag::ENABLE_SWITCH_SWIPE && In(Type, 10, 13))
            Type = static_cast<NoteType>(N(Type) + 5);
        else
            Type = NoteType::Switch;
        // The lane of the last triple: for 0, 1, 1.5, 2, 1.5, 2 this is index 3, so the note ends
        // on lane 2.
        EndLane = static_cast<int32_t>(Switch[Switch.size() - 3]);
    }
}

bool ConfigNote::IsLong() const {
    return In(Type, 8, 18);
}
bool ConfigNote::IsSwipe() const {
    // Short swipes, long swipes, then switch swipes together with the diagonal ones. The plain
    // Switch, 14, falls between the ranges.
    return In(Type, 3, 6) || In(Type, 10, 13) || In(Type, 15, 22);
}
bool ConfigNote::IsShortSwipe() const {
    return In(Type, 3, 6) || In(Type, 19, 22);
}
bool ConfigNote::IsLongSwipe() const {
    return In(Type, 10, 13) || In(Type, 15, 18);
}
bool ConfigNote::IsDiagonalSwipe() const {
    return In(Type, 19, 22);
}
bool ConfigNote::IsSimpleTap() const {
    return Type == NoteType::Tap || Type == NoteType::Mini || Type == NoteType::Stage;
}
bool ConfigNote::IsStage() const {
    return IsStageType(Type);
}
bool ConfigNote::IsSwitch() const {
    return IsSwitchType(Type);
}
bool ConfigNote::IsSwitchSwipe() const {
    return In(Type, 15, 18);
}

bool ConfigNote::HasSub() const {
    if (Switch.empty()) return false;
    // More than 8 values means three triples or more, hence at least two lane changes.
    if (Switch.size() > 8) return true;
    // Element reads are guarded: gameplay may hand-build a short path.
    if (Switch.size() >= 3 && Switch[2] - Switch[1] > 0.0f) return true;
    return Switch.size() >= 6 && Switch[5] - Switch[4] > 0.0f;
}

int32_t ConfigNote::NumOfSwitchCount() const {
    // Without this guard a path shorter than one triple would give -1. Nine values give 2.
    if (Switch.size() < 3) return 0;
    return static_cast<int32_t>(Switch.size() / 3) - 1;
}

float ConfigNote::GetFirstRootOfSwitchDuration() const {
    if (Switch.size() < 3) return 0.0f;
    return Switch[2] - Switch[1];
}

// The constructor calls this for types 1..7 with a positive duration. ShortFormOf reverses it.
NoteType ConfigNote::ConvertToLongNote(NoteType shortType) {
    switch (shortType) {
        case NoteType::Tap:
            return NoteType::Hold;
        case NoteType::Mini:
            return NoteType::Mini;
        case NoteType::Top:
            return NoteType::TopHold;
        case NoteType::Bottom:
            return NoteType::BottomHold;
        case NoteType::Left:
            return NoteType::LeftHold;
        case NoteType::Right:
            return NoteType::RightHold;
        case NoteType::Stage:
            return NoteType::StageHold;
        default:
            return shortType;
    }
}

NoteType ConfigNote::ShortFormOf(NoteType type) {
    switch (type) {
        case NoteType::Hold:
            return NoteType::Tap;
        case NoteType::StageHold:
            return NoteType::Stage;
        case NoteType::TopHold:
            return NoteType::Top;
        case NoteType::BottomHold:
            return NoteType::Bottom;
        case NoteType::LeftHold:
            return NoteType::Left;
        case NoteType::RightHold:
            return NoteType::Right;
        default:
            return type;
    }
}

bool ConfigNote::ConvertFromLong2Standard() {
    // Switch types 14..18 are refused, since they have no short form here. Only Type changes on
    // success; Duration and the other fields stay.
    if (!In(Type, 8, 13)) return false;
    Type = ShortFormOf(Type);
    return true;
}

void ConfigNote::ConvertToMini() {
    Type = NoteType::Mini;
}

// Fields are copied by hand so that Twin and Stage keep their defaults; the implicit copy would
// carry the twin pointer along. A field added to the class must be added here to survive cloning.
ConfigNote ConfigNote::Clone() const {
    ConfigNote c;
    c.ID = ID;
    c.SFX = SFX;
    c.AppearTime = AppearTime;
    c.AppearTimeLate = AppearTimeLate;
    c.PerfectTime = PerfectTime;
    c.Duration = Duration;
    c.OriginalDuration = OriginalDuration;
    c.Lane = Lane;
    c.Type = Type;
    c.VFX = VFX;
    c.Skipped = Skipped;
    c.Scored = Scored;
    c.Finished = Finished;
    c.TappedResult = TappedResult;
    c.EndLane = EndLane;
    c.Switch = Switch;
    return c;
}

bool ConfigNote::IsHeldType(NoteType type) {
    return In(type, 8, 18);
}
bool ConfigNote::IsSwitchType(NoteType type) {
    return In(type, 14, 18);
}
bool ConfigNote::IsStageType(NoteType type) {
    return type == NoteType::Stage || type == NoteType::StageHold;
}
