#include "gameplay/tutorial/TapPromptServices.h"

#include <string>

#include "base/core/MyDebug.h"
#include "base/dialogs/UIManager.h"
#include "common/UIDialogName.h"
#include "engine/core/EnumTable.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Templates.h"

namespace {
// The dialog templates live under this path, named after their dialog id.
std::string SongIntroTemplate() {
    return std::string("Prefabs/Dialogs/") + std::string(engine::EnumName(UIDialogName::DialogSongIntro));
}
}  // namespace

void TapPromptServices::NotFilled(std::string_view operation) {
    // One line per run, naming the first operation that found nothing connected.
    static engine::OnceFlag said;
    if (!said.First()) return;
    MyDebug::LogWarning("Tap prompt services is not connected yet (first call: " + std::string(operation) +
                        "); its calls do nothing");
}

void TapPromptServices::ShowSongIntro(bool showDetails) {
    if (!engine::Templates::Has(SongIntroTemplate())) {
        NotFilled("ShowSongIntro");
        return;
    }
    UIManager::ShowDialog(UIDialogName::DialogSongIntro, showDetails);
}

void TapPromptServices::HideSongIntro() {
    if (!engine::Templates::Has(SongIntroTemplate())) return;
    if (UIManager::IsDialogShowing(UIDialogName::DialogSongIntro)) UIManager::HideDialog(UIDialogName::DialogSongIntro);
}
