/*
 * Gives each dialog a fixed 32-bit id and pairs that id with its name in a table built at compile
 * time. The enum holds the numbers, and the EnumTable specialization below it lists the same
 * enumerators for generic engine code. The two lists are written by hand, so a dialog added to the
 * enum has no table entry until a line is added there too.
 */
#pragma once
// The dialog ids. Each value's name is also the name of its template: the template of
// DialogSettings is "Prefabs/Dialogs/DialogSettings".
#include <cstdint>
#include <limits>

#include "engine/core/EnumTable.h"

// The values are written out and have gaps (9 and 20 to 23 are not used), so adding a dialog does
// not renumber the others. MessageDialog is the lowest int32_t, -2147483648, and sorts before
// None; an id can therefore not serve directly as an array index.
enum class UIDialogName : int32_t {
    MessageDialog = std::numeric_limits<int32_t>::min(),
    None = 0,
    DialogMessage = 1,
    DialogShowLoading = 2,
    DialogReconnecting = 3,
    DialogResult = 4,
    DialogConfirm = 5,
    DialogDownloadAssets = 6,
    DialogThemeList = 7,
    DialogPracticeModeTutorial = 8,
    DialogRename = 10,
    DialogSettings = 11,
    DialogNoInternet = 12,
    DialogPause = 13,
    DialogLoading = 14,
    DialogContinue = 15,
    DialogDevMode = 16,
    DialogTutorialSelectSong = 17,
    DialogResult1 = 18,
    DialogSongIntro = 19,
    DialogProfile = 24,
    DialogContentTool = 25,
    DialogAccountDeletion = 26,
    DialogSyncAudio = 27,
    DialogFilterSongList = 28,
    DialogRating = 29,
    DialogFeedback = 30,
    DialogMessageBox = 31,
    DialogCrossPromo = 32,
};

template <>
struct engine::EnumTable<UIDialogName> {
    using N = UIDialogName;
    // Entries follow the order of the enum, not an index: DialogRename has value 10 but stands at
    // position 10 only because MessageDialog and None come first and 9 is missing.
    static constexpr engine::EnumEntry<N> entries[] = {
        TOLVA_ENUM_ENTRY(N, MessageDialog),         TOLVA_ENUM_ENTRY(N, None),
        TOLVA_ENUM_ENTRY(N, DialogMessage),         TOLVA_ENUM_ENTRY(N, DialogShowLoading),
        TOLVA_ENUM_ENTRY(N, DialogReconnecting),    TOLVA_ENUM_ENTRY(N, DialogResult),
        TOLVA_ENUM_ENTRY(N, DialogConfirm),         TOLVA_ENUM_ENTRY(N, DialogDownloadAssets),
        TOLVA_ENUM_ENTRY(N, DialogThemeList),       TOLVA_ENUM_ENTRY(N, DialogPracticeModeTutorial),
        TOLVA_ENUM_ENTRY(N, DialogRename),          TOLVA_ENUM_ENTRY(N, DialogSettings),
        TOLVA_ENUM_ENTRY(N, DialogNoInternet),      TOLVA_ENUM_ENTRY(N, DialogPause),
        TOLVA_ENUM_ENTRY(N, DialogLoading),         TOLVA_ENUM_ENTRY(N, DialogContinue),
        TOLVA_ENUM_ENTRY(N, DialogDevMode),         TOLVA_ENUM_ENTRY(N, DialogTutorialSelectSong),
        TOLVA_ENUM_ENTRY(N, DialogResult1),         TOLVA_ENUM_ENTRY(N, DialogSongIntro),
        TOLVA_ENUM_ENTRY(N, DialogProfile),         TOLVA_ENUM_ENTRY(N, DialogContentTool),
        TOLVA_ENUM_ENTRY(N, DialogAccountDeletion), TOLVA_ENUM_ENTRY(N, DialogSyncAudio),
        TOLVA_ENUM_ENTRY(N, DialogFilterSongList),  TOLVA_ENUM_ENTRY(N, DialogRating),
        TOLVA_ENUM_ENTRY(N, DialogFeedback),        TOLVA_ENUM_ENTRY(N, DialogMessageBox),
        TOLVA_ENUM_ENTRY(N, DialogCrossPromo),
    };
};
