/*
 * Releases the view, if it still exists, before the base effect's own cleanup.
 */
#include "gameplay/notes/switch/SwitchTapFail.h"

#include "gameplay/notes/switch/SwitchNoteTapView_MultipleV2.h"

void SwitchTapFail_MultipleV2::OnUnused() {
    if (SwitchNoteTapView_MultipleV2* view = _switchNoteTapView.get()) view->Release();
    NoteTapEffect::OnUnused();
}
