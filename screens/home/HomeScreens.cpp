#include "screens/home/HomeScreens.h"

#include "base/dialogs/FoundationDialogTemplates.h"
#include "base/ui/FXController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFit.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/dialogs/HomeDialogs.h"
#include "screens/effects/HideAfterFrame.h"
#include "screens/home/DialogCrossPromo.h"
#include "screens/home/HomeTooltips.h"
#include "screens/home/ScreenSongList.h"
#include "screens/kit/DialogKit.h"
#include "screens/songlist/DialogFilterSongList.h"
#include "screens/songlist/SongListReviewMp3.h"
#include "screens/songlist/SongListView.h"
#include "shell/HomeAudioManager.h"
#include "shell/PlayerMe.h"
#include "shell/TutorialManager.h"
#include "shell/UIAudioManager.h"
#include "shell/scenes/GameManager.h"
#include "shell/scenes/HomeScene.h"
#include "shell/scenes/SceneHome.h"

void HomeScreens::Register() {
    FoundationDialogTemplates::Register();
    HomeDialogs::Register();
    DialogFilterSongList::RegisterTemplate();
    DialogCrossPromo::RegisterTemplate();
    SongListView::SetStartGameHook([](std::shared_ptr<CfgSong> song, Genre genre, Difficulty difficulty) {
        GameManager::HomeGoToActionPhase(song, "play_button", genre, difficulty, 0.2f);
    });
    SongListView::SetPrizeLookup([](int32_t songId) {
        if (!PlayerMe::IsInstanceValid()) return Prize::Star_0;
        const SongStatModel* stat = PlayerMe::Instance()->FindSongStat(songId);
        return stat ? stat->prize : Prize::Star_0;
    });
    HomeScene::AddBuilder("song-lists", [](engine::Scene&) { BuildHome(); });
}

namespace {

// A burst of star lights over the header that shows a moment after home opens and hides a few
// seconds later (counted in frames from the screen's first frame).
void AddHeaderSparkles(engine::Transform* header) {
    if (!header) return;
    engine::GameObject* holder = DialogKit::Root("HeaderSparkles", header);
    const engine::Color gold = engine::Color::FromBytes(255, 214, 110);
    const struct {
        const char* name;
        engine::Vector2 position;
        float size;
    } sparkles[] = {{"SparkleLeft", {-170, 28}, 34}, {"SparkleMiddle", {40, -26}, 26}, {"SparkleRight", {210, 24}, 30}};
    for (const auto& sparkle : sparkles)
        DialogKit::Light(sparkle.name, holder->transform(), FXController::STAR_LIGHT, {sparkle.size, sparkle.size},
                         sparkle.position, gold, 0.7f, 0.9f, 0.0f, 0.6f)
            ->gameObject()
            ->SetActive(false);
    auto* timing = holder->AddComponent<HideAllChildAfterFrame>();
    timing->_showAtFrameMin = 20;
    timing->_showAtFrameMax = 40;
    timing->_hideAtFrameMin = 360;
    timing->_hideAtFrameMax = 420;
}

void Pin(engine::Transform* parent, const char* name, engine::VerticalPin pin) {
    engine::Transform* child = parent ? parent->Find(name) : nullptr;
    if (child) engine::ScreenFit::PinVertically(engine::AsRectTransform(child), pin);
}

}  // namespace

void HomeScreens::PinToEdges(ScreenSongList* screen) {
    engine::Transform* root = screen->transform();
    Pin(root, "Header", engine::VerticalPin::Top);
    Pin(root, "SongListContainer", engine::VerticalPin::Stretch);
    for (SongListView* list : {screen->_standardSongListView.get(), screen->_deluxeSongListView.get()}) {
        if (!list) continue;
        engine::ScreenFit::PinVertically(engine::AsRectTransform(list->transform()), engine::VerticalPin::Stretch);
        Pin(list->transform(), "Scroll", engine::VerticalPin::Stretch);
        Pin(list->transform(), "Search", engine::VerticalPin::Top);
        Pin(list->transform(), "NoSong", engine::VerticalPin::Middle);
    }
}

ScreenSongList* HomeScreens::BuildHome() {
    // The home scene opens its dialogs at its start.
    GameDialogs::Ensure();
    // The promotion season's covers, fetched once per season.
    DialogCrossPromo::Reload();
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    auto* homeCanvas = canvas->AddComponent<engine::Canvas>();
    // Laid out in units of a 720 x 1280 portrait screen, all of it shown on any screen: a taller
    // one gives the lists more rows, a wider one margins at the sides.
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    homeCanvas->SetScaleFactor(scaler->ComputeScale(
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())}));
    engine::EventSystem::EnsureExists();
    const engine::Vector2 size = homeCanvas->rectTransform()->rect().size();
    ScreenSongList* screen = ScreenSongList::Build(canvas->transform(), size);
    // A later resize keeps the screen in the window: its header on the top edge, its lists
    // and their search boxes following the height, its width centred.
    PinToEdges(screen);
    AddHeaderSparkles(screen->transform()->Find("Header"));
    engine::ScreenFit::Attach(engine::AsRectTransform(screen->transform()), size, true);
    // The home scene decides when the lists are shown (not for a new player's song choice).
    screen->showOnStart = false;
    screen->_tutorial = screen->gameObject()->AddComponent<TutorialManager>();
    HomeTooltips::Build(screen, screen->_tutorial.get());
    WirePreviews(screen);
    // The rows' sound waves read the music's spectrum.
    if (!engine::World::Get().FindObjectOfType<SpectrumKernel>()) screen->gameObject()->AddComponent<SpectrumKernel>();
    if (SceneHome* home = HomeScene::Controller()) home->_screenSongList = screen;
    return screen;
}

void HomeScreens::WirePreviews(ScreenSongList* screen) {
    UIAudioManager* audio = UIAudioManager::Instance();
    for (SongListView* list : {screen->_standardSongListView.get(), screen->_deluxeSongListView.get()}) {
        SongListReviewMp3* preview = list ? list->Preview() : nullptr;
        if (!preview) continue;
        if (audio) preview->music = audio->Music();
        preview->_standardSongListView = screen->_standardSongListView;
        preview->_deluxeSongListView = screen->_deluxeSongListView;
        preview->_autoScrollToReviewSong = true;
    }
}
