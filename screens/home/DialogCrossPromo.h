#pragma once
// The cross-promotion dialog that the song list's promotion item opens: the current season of
// the promoted game with its covers and the days it still runs, and a button to its store page.
//
// The covers are fetched once per season (Reload) and kept for the process; when the season
// changes the covers of the old one are dropped, and they always stand in the order of the
// season's cover list, whatever order the downloads finish in.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/dialogs/PopDialog.h"
#include "content/providers/RC_CrossPromo.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

class DialogCrossPromo : public PopDialog {
public:
    // The back key does as the close button.
    void OnKeyBack() override;
    static constexpr const char* SETTINGS_PATH = "Settings/CrossPromoSettings.json";
    static constexpr float CLOSE_FADE = 0.15f;

    std::vector<engine::WeakRef<engine::Image>> _songCovers;
    engine::WeakRef<engine::Label> _txtSeason;
    engine::WeakRef<engine::Label> _txtRemain;
    engine::WeakRef<engine::Button> _btnGetItNow;
    engine::WeakRef<engine::Button> _btnClose;
    std::string _playStoreLink;
    std::string _appStoreLink;

    void Shown() override;
    void Setup();
    void OnTouchGetItNow();
    void OpenStore();
    void OnTouchClose();

    // Fetches the current season's covers (nothing without the remote configuration's
    // controller, with cross promotion off, or without a current season).
    static void Reload();
    // The fetched covers of the current season, in the order of its cover list.
    static std::vector<engine::SpritePtr> SpriteCovers();
    static void ResetStatics();

    // The season texts.
    static std::string SeasonText(const std::optional<RC_TourPassData>& season);
    static std::string RemainText(int32_t days);

    // The dialog's template, "Prefabs/Dialogs/DialogCrossPromo".
    static void RegisterTemplate();

protected:
    void Awake() override;
};
