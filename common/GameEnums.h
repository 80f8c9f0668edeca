/*
 * Gives each shared enumeration an int32_t representation and a matching engine::EnumTable
 * specialisation, so generic code can reach the entries of a type through EnumTable<T>::entries.
 * An enum and its table form a pair: a value that is added, renamed or removed has to change in
 * both. The enums are scoped, so names such as None, Right, Missing, Hard and Extreme repeat with
 * different numbers, and a number means something only together with its type. Zero is not neutral
 * everywhere: several types use it for a real case, and SongState has no zero enumerator.
 */
#pragma once
// The shared game enumerations. Their numbers are fixed: they index score tables, travel in
// messages, are written into stored records and are sent as analytics values.
#include <cstdint>

#include "engine/core/EnumTable.h"

// Values run from 0 to 22 without gaps, so an array indexed by the number needs 23 slots. The
// groups do not share one offset: TopHold is Top + 7 (3 to 10), but StageHold is Stage + 2 (7 to
// 9). Map a note to its hold form by name, not by arithmetic.
enum class NoteType : int32_t {
    None = 0,
    Tap = 1,
    Mini = 2,
    Top = 3,
    Bottom = 4,
    Left = 5,
    Right = 6,
    Stage = 7,
    Hold = 8,
    StageHold = 9,
    TopHold = 10,
    BottomHold = 11,
    LeftHold = 12,
    RightHold = 13,
    Switch = 14,
    // The straight directions keep the order top, bottom, left, right in each group: 3 to 6 plain,
    // 10 to 13 for holds, 15 to 18 here. NoteSwipeDirection starts with left and right instead, so
    // the two types cannot be converted by a fixed offset.
    SwitchSwipeTop = 15,
    SwitchSwipeBottom = 16,
    SwitchSwipeLeft = 17,
    SwitchSwipeRight = 18,
    LeftTop = 19,
    RightTop = 20,
    LeftBottom = 21,
    RightBottom = 22,
};
// Keep this right behind the enum: an explicit specialisation has to be declared before the first
// use that would instantiate EnumTable<NoteType>. The same holds for each table below.
template <>
struct engine::EnumTable<NoteType> {
    // The array takes its length from the initialiser, 23 entries here, so an added line needs no
    // count changed. As a static constexpr member it is implicitly inline, and several translation
    // units can include the header without a separate definition.
    static constexpr engine::EnumEntry<NoteType> entries[] = {
        TOLVA_ENUM_ENTRY(NoteType, None),
        TOLVA_ENUM_ENTRY(NoteType, Tap),
        TOLVA_ENUM_ENTRY(NoteType, Mini),
        TOLVA_ENUM_ENTRY(NoteType, Top),
        TOLVA_ENUM_ENTRY(NoteType, Bottom),
        TOLVA_ENUM_ENTRY(NoteType, Left),
        TOLVA_ENUM_ENTRY(NoteType, Right),
        TOLVA_ENUM_ENTRY(NoteType, Stage),
        TOLVA_ENUM_ENTRY(NoteType, Hold),
        TOLVA_ENUM_ENTRY(NoteType, StageHold),
        TOLVA_ENUM_ENTRY(NoteType, TopHold),
        TOLVA_ENUM_ENTRY(NoteType, BottomHold),
        TOLVA_ENUM_ENTRY(NoteType, LeftHold),
        TOLVA_ENUM_ENTRY(NoteType, RightHold),
        TOLVA_ENUM_ENTRY(NoteType, Switch),
        TOLVA_ENUM_ENTRY(NoteType, SwitchSwipeTop),
        TOLVA_ENUM_ENTRY(NoteType, SwitchSwipeBottom),
        TOLVA_ENUM_ENTRY(NoteType, SwitchSwipeLeft),
        TOLVA_ENUM_ENTRY(NoteType, SwitchSwipeRight),
        TOLVA_ENUM_ENTRY(NoteType, LeftTop),
        TOLVA_ENUM_ENTRY(NoteType, RightTop),
        TOLVA_ENUM_ENTRY(NoteType, LeftBottom),
        TOLVA_ENUM_ENTRY(NoteType, RightBottom),
    };
};

// Early (2) and Late (3) are separate values, so code that treats them as one grade has to test
// for both. None takes slot 0 of a table indexed by result, which puts Perfect at index 5 and
// makes the table seven long.
enum class TapResult : int32_t {
    None = 0,
    Miss = 1,
    Early = 2,
    Late = 3,
    Great = 4,
    Perfect = 5,
    PerfectPlus = 6,
};
template <>
struct engine::EnumTable<TapResult> {
    static constexpr engine::EnumEntry<TapResult> entries[] = {
        TOLVA_ENUM_ENTRY(TapResult, None),        TOLVA_ENUM_ENTRY(TapResult, Miss),
        TOLVA_ENUM_ENTRY(TapResult, Early),       TOLVA_ENUM_ENTRY(TapResult, Late),
        TOLVA_ENUM_ENTRY(TapResult, Great),       TOLVA_ENUM_ENTRY(TapResult, Perfect),
        TOLVA_ENUM_ENTRY(TapResult, PerfectPlus),
    };
};

enum class NoteSwipeDirection : int32_t {
    LEFT = 0,
    RIGHT = 1,
    TOP = 2,
    BOTTOM = 3,
    LEFT_TOP = 4,
    RIGHT_TOP = 5,
    LEFT_BOTTOM = 6,
    RIGHT_BOTTOM = 7,
    // The unknown direction is the last value, not zero: a value-initialised direction reads as
    // LEFT, so "not known yet" has to be set explicitly. A table that covers just the eight real
    // directions ends at index 7 and must not be read with this value.
    UNKNOWN = 8,
};
template <>
struct engine::EnumTable<NoteSwipeDirection> {
    static constexpr engine::EnumEntry<NoteSwipeDirection> entries[] = {
        TOLVA_ENUM_ENTRY(NoteSwipeDirection, LEFT),        TOLVA_ENUM_ENTRY(NoteSwipeDirection, RIGHT),
        TOLVA_ENUM_ENTRY(NoteSwipeDirection, TOP),         TOLVA_ENUM_ENTRY(NoteSwipeDirection, BOTTOM),
        TOLVA_ENUM_ENTRY(NoteSwipeDirection, LEFT_TOP),    TOLVA_ENUM_ENTRY(NoteSwipeDirection, RIGHT_TOP),
        TOLVA_ENUM_ENTRY(NoteSwipeDirection, LEFT_BOTTOM), TOLVA_ENUM_ENTRY(NoteSwipeDirection, RIGHT_BOTTOM),
        TOLVA_ENUM_ENTRY(NoteSwipeDirection, UNKNOWN),
    };
};

enum class NoteState : int32_t {
    None = 0,
    Preparing = 1,
    Moving = 2,
    Holding = 3,
    Calculating = 4,
    Right = 5,
    Wrong = 6,
    Missing = 7,
    // Numbered after Right, Wrong and Missing although it is a moving state. A range test such as
    // state >= NoteState::Right would take it in along with 5 to 7, and a test for Moving alone
    // leaves it out.
    MovingAndWaitingForSwipe = 8,
};
template <>
struct engine::EnumTable<NoteState> {
    static constexpr engine::EnumEntry<NoteState> entries[] = {
        TOLVA_ENUM_ENTRY(NoteState, None),
        TOLVA_ENUM_ENTRY(NoteState, Preparing),
        TOLVA_ENUM_ENTRY(NoteState, Moving),
        TOLVA_ENUM_ENTRY(NoteState, Holding),
        TOLVA_ENUM_ENTRY(NoteState, Calculating),
        TOLVA_ENUM_ENTRY(NoteState, Right),
        TOLVA_ENUM_ENTRY(NoteState, Wrong),
        TOLVA_ENUM_ENTRY(NoteState, Missing),
        TOLVA_ENUM_ENTRY(NoteState, MovingAndWaitingForSwipe),
    };
};

// There is no value for "no reason": a zero-initialised one reads as end_wrong_lane, so an absent
// reason has to be represented outside this type.
enum class MissingReason : int32_t {
    end_wrong_lane = 0,
    end_missed_note = 1,
    end_miss_understand_note = 2,
    end_missed_swipe = 3,
    end_wrong_swipe = 4,
    end_quit_game = 5,
    end_kill_app = 6,
    end_complete_song = 7,
    // From here on the names have no end_ prefix, so selecting reasons by that prefix covers 0 to
    // 7 only.
    swipe_early = 8,
    no_swipe = 9,
};
template <>
struct engine::EnumTable<MissingReason> {
    static constexpr engine::EnumEntry<MissingReason> entries[] = {
        TOLVA_ENUM_ENTRY(MissingReason, end_wrong_lane),
        TOLVA_ENUM_ENTRY(MissingReason, end_missed_note),
        TOLVA_ENUM_ENTRY(MissingReason, end_miss_understand_note),
        TOLVA_ENUM_ENTRY(MissingReason, end_missed_swipe),
        TOLVA_ENUM_ENTRY(MissingReason, end_wrong_swipe),
        TOLVA_ENUM_ENTRY(MissingReason, end_quit_game),
        TOLVA_ENUM_ENTRY(MissingReason, end_kill_app),
        TOLVA_ENUM_ENTRY(MissingReason, end_complete_song),
        TOLVA_ENUM_ENTRY(MissingReason, swipe_early),
        TOLVA_ENUM_ENTRY(MissingReason, no_swipe),
    };
};

enum class Difficulty : int32_t {
    None = 0,
    Normal = 1,
    Hard = 2,
    Extreme = 3,
    // Tutorial has the highest number, so a test such as difficulty >= Difficulty::Hard accepts it
    // beside Extreme. Compare with the single values where the tutorial must stay out.
    Tutorial = 4,
};
template <>
struct engine::EnumTable<Difficulty> {
    static constexpr engine::EnumEntry<Difficulty> entries[] = {
        TOLVA_ENUM_ENTRY(Difficulty, None),     TOLVA_ENUM_ENTRY(Difficulty, Normal),
        TOLVA_ENUM_ENTRY(Difficulty, Hard),     TOLVA_ENUM_ENTRY(Difficulty, Extreme),
        TOLVA_ENUM_ENTRY(Difficulty, Tutorial),
    };
};

// Hard and Extreme are 5 and 7 here but 2 and 3 in Difficulty. Once either type has been turned
// into a plain integer the two are easy to mix up: 2 means Hard there and Dances here.
enum class Genre : int32_t {
    None = 0,
    LatestHit = 1,
    Dances = 2,
    Rock = 3,
    Pop = 4,
    Hard = 5,
    Alternative = 6,
    Extreme = 7,
    HipHop = 8,
    Favorite = 9,
    Search = 10,
    KPop = 11,
    Funk = 12,
    Deluxe = 13,
    Classical = 14,
    Country = 15,
    NewRelease = 16,
};
template <>
struct engine::EnumTable<Genre> {
    static constexpr engine::EnumEntry<Genre> entries[] = {
        TOLVA_ENUM_ENTRY(Genre, None),        TOLVA_ENUM_ENTRY(Genre, LatestHit),  TOLVA_ENUM_ENTRY(Genre, Dances),
        TOLVA_ENUM_ENTRY(Genre, Rock),        TOLVA_ENUM_ENTRY(Genre, Pop),        TOLVA_ENUM_ENTRY(Genre, Hard),
        TOLVA_ENUM_ENTRY(Genre, Alternative), TOLVA_ENUM_ENTRY(Genre, Extreme),    TOLVA_ENUM_ENTRY(Genre, HipHop),
        TOLVA_ENUM_ENTRY(Genre, Favorite),    TOLVA_ENUM_ENTRY(Genre, Search),     TOLVA_ENUM_ENTRY(Genre, KPop),
        TOLVA_ENUM_ENTRY(Genre, Funk),        TOLVA_ENUM_ENTRY(Genre, Deluxe),     TOLVA_ENUM_ENTRY(Genre, Classical),
        TOLVA_ENUM_ENTRY(Genre, Country),     TOLVA_ENUM_ENTRY(Genre, NewRelease),
    };
};

// Up to Star_5 the number equals the star count, so a count from 0 to 5 casts straight to its
// prize. From Gold (6) on it is no longer a count. Zero is Star_0, so this type cannot tell "no
// prize yet" from "no stars".
enum class Prize : int32_t {
    Star_0 = 0,
    Star_1 = 1,
    Star_2 = 2,
    Star_3 = 3,
    Star_4 = 4,
    Star_5 = 5,
    Gold = 6,
    Platinum = 7,
    Diamond = 8,
    Diamond_Perfect = 9,
};
template <>
struct engine::EnumTable<Prize> {
    static constexpr engine::EnumEntry<Prize> entries[] = {
        TOLVA_ENUM_ENTRY(Prize, Star_0),  TOLVA_ENUM_ENTRY(Prize, Star_1),
        TOLVA_ENUM_ENTRY(Prize, Star_2),  TOLVA_ENUM_ENTRY(Prize, Star_3),
        TOLVA_ENUM_ENTRY(Prize, Star_4),  TOLVA_ENUM_ENTRY(Prize, Star_5),
        TOLVA_ENUM_ENTRY(Prize, Gold),    TOLVA_ENUM_ENTRY(Prize, Platinum),
        TOLVA_ENUM_ENTRY(Prize, Diamond), TOLVA_ENUM_ENTRY(Prize, Diamond_Perfect),
    };
};

// GameStaticObj::SetCurrentPhase stores this number minus 1 as the index into the glow table:
// Begin gives 0 and Phase_3 gives 3. None gives -1, for which CurGlowBoost returns 0. A value
// inserted in the middle would shift the table entry that each later phase reads.
enum class Phase : int32_t {
    None = 0,
    Begin = 1,
    // The name trails the number by one, so casting the integer 1 yields Begin and not Phase_1.
    Phase_1 = 2,
    Phase_2 = 3,
    Phase_3 = 4,
};
template <>
struct engine::EnumTable<Phase> {
    static constexpr engine::EnumEntry<Phase> entries[] = {
        TOLVA_ENUM_ENTRY(Phase, None),    TOLVA_ENUM_ENTRY(Phase, Begin),   TOLVA_ENUM_ENTRY(Phase, Phase_1),
        TOLVA_ENUM_ENTRY(Phase, Phase_2), TOLVA_ENUM_ENTRY(Phase, Phase_3),
    };
};

enum class Promotion : int32_t {
    None = 0,
    New = 1,
    Hot = 2,
};
template <>
struct engine::EnumTable<Promotion> {
    static constexpr engine::EnumEntry<Promotion> entries[] = {
        TOLVA_ENUM_ENTRY(Promotion, None),
        TOLVA_ENUM_ENTRY(Promotion, New),
        TOLVA_ENUM_ENTRY(Promotion, Hot),
    };
};

enum class SongState : int32_t {
    // Numbering starts at 1, so a value-initialised SongState holds 0 and equals neither
    // enumerator. A switch over this type needs a path for that case.
    Collected = 1,
    Extra = 2,
};
template <>
struct engine::EnumTable<SongState> {
    static constexpr engine::EnumEntry<SongState> entries[] = {
        TOLVA_ENUM_ENTRY(SongState, Collected),
        TOLVA_ENUM_ENTRY(SongState, Extra),
    };
};

// The three continue states fill 3 to 5, between Pause and Done, so code that tests only for
// Running and Pause leaves them out.
enum class NBLiteStatus : int32_t {
    None = 0,
    Running = 1,
    Pause = 2,
    Asking_For_Continue = 3,
    Waiting_For_Continue = 4,
    Preparing_For_Continue = 5,
    Done = 6,
};
template <>
struct engine::EnumTable<NBLiteStatus> {
    static constexpr engine::EnumEntry<NBLiteStatus> entries[] = {
        TOLVA_ENUM_ENTRY(NBLiteStatus, None),
        TOLVA_ENUM_ENTRY(NBLiteStatus, Running),
        TOLVA_ENUM_ENTRY(NBLiteStatus, Pause),
        TOLVA_ENUM_ENTRY(NBLiteStatus, Asking_For_Continue),
        TOLVA_ENUM_ENTRY(NBLiteStatus, Waiting_For_Continue),
        TOLVA_ENUM_ENTRY(NBLiteStatus, Preparing_For_Continue),
        TOLVA_ENUM_ENTRY(NBLiteStatus, Done),
    };
};

enum class ContinueReason : int32_t {
    // Zero is a real reason: a value-initialised ContinueReason reads as a resume from pause.
    RESUME_FROM_PAUSE = 0,
    TUTORIAL = 1,
};
template <>
struct engine::EnumTable<ContinueReason> {
    static constexpr engine::EnumEntry<ContinueReason> entries[] = {
        TOLVA_ENUM_ENTRY(ContinueReason, RESUME_FROM_PAUSE),
        TOLVA_ENUM_ENTRY(ContinueReason, TUTORIAL),
    };
};

// Here zero is Not_Tutorial, while None is 1, so testing for zero does not cover None. For Step1
// to Step8 the number is the step in the name plus 1: Step3 is 4.
enum class ActionPhaseTutorialStep : int32_t {
    Not_Tutorial = 0,
    None = 1,
    Step1_Tap_FocusAtNote0 = 2,
    Step2_Tap_TapInPerfect = 3,
    Step3_Tap_TapInSeconds_1 = 4,
    Step4_Tap_TapTilesOnPerfect_1 = 5,
    Step5_Tap_TapInSeconds_2 = 6,
    Step6_Tap_TapNow_2 = 7,
    Step7_Tap_TapTilesOnPerfect_2 = 8,
    Step8_Tap_TappedFinishedStage = 9,
    // There is no Step9, so the offset ends here and name and number agree at 10.
    Step10_Tap_End = 10,
};
template <>
struct engine::EnumTable<ActionPhaseTutorialStep> {
    static constexpr engine::EnumEntry<ActionPhaseTutorialStep> entries[] = {
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Not_Tutorial),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, None),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Step1_Tap_FocusAtNote0),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Step2_Tap_TapInPerfect),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Step3_Tap_TapInSeconds_1),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Step4_Tap_TapTilesOnPerfect_1),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Step5_Tap_TapInSeconds_2),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Step6_Tap_TapNow_2),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Step7_Tap_TapTilesOnPerfect_2),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Step8_Tap_TappedFinishedStage),
        TOLVA_ENUM_ENTRY(ActionPhaseTutorialStep, Step10_Tap_End),
    };
};

enum class SwipeTutorialAction : int32_t {
    ReachedPerfectLine = 0,
    GotRightSwipe = 1,
    // Missing is 2 in this type but 7 in NoteState, so a note's state cannot be passed on as an
    // action by casting.
    Missing = 2,
};
template <>
struct engine::EnumTable<SwipeTutorialAction> {
    static constexpr engine::EnumEntry<SwipeTutorialAction> entries[] = {
        TOLVA_ENUM_ENTRY(SwipeTutorialAction, ReachedPerfectLine),
        TOLVA_ENUM_ENTRY(SwipeTutorialAction, GotRightSwipe),
        TOLVA_ENUM_ENTRY(SwipeTutorialAction, Missing),
    };
};

// The number is one less than the step in the name: Step3 is 2. PlayerModel::sequenceTutorialStep
// is a plain int32_t that starts at 0, which is the number of the first step here.
enum class SequenceTutorialStep : int32_t {
    Step1_Show4TutorialSongs = 0,
    Step2_Selected1TutorialSong = 1,
    Step3_Played1stSong = 2,
    Step4_Tooltip_Result_GoHome = 3,
    Step5_Tooltip_Home_ReviewMp3 = 4,
    Step6_Tooltip_Home_PlayNextSong = 5,
    // The highest value. Since the underlying type is fixed, an integer above 6 still casts to
    // this type without an error, but it then matches no enumerator and no table entry.
    Step7_DONE = 6,
};
template <>
struct engine::EnumTable<SequenceTutorialStep> {
    static constexpr engine::EnumEntry<SequenceTutorialStep> entries[] = {
        TOLVA_ENUM_ENTRY(SequenceTutorialStep, Step1_Show4TutorialSongs),
        TOLVA_ENUM_ENTRY(SequenceTutorialStep, Step2_Selected1TutorialSong),
        TOLVA_ENUM_ENTRY(SequenceTutorialStep, Step3_Played1stSong),
        TOLVA_ENUM_ENTRY(SequenceTutorialStep, Step4_Tooltip_Result_GoHome),
        TOLVA_ENUM_ENTRY(SequenceTutorialStep, Step5_Tooltip_Home_ReviewMp3),
        TOLVA_ENUM_ENTRY(SequenceTutorialStep, Step6_Tooltip_Home_PlayNextSong),
        TOLVA_ENUM_ENTRY(SequenceTutorialStep, Step7_DONE),
    };
};
