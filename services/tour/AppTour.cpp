#include "services/tour/AppTour.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <thread>

#include "base/settings/BuildSettingsAsset.h"
#include "common/GameStaticFlag.h"
#include "content/CfgSong.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Worker.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/seams/PlaySeams.h"
#include "gameplay/tutorial/TapToStart.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/dialogs/HomeDialogs.h"
#include "screens/home/HomeScreens.h"
#include "screens/home/ScreenSongList.h"
#include "screens/result/ResultDialogs.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongListView.h"
#include "screens/songlist/SongList_Search.h"
#include "screens/widgets/TextRunning.h"
#include "shell/PlayerMe.h"
#include "shell/scenes/DialogLoading.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneSplash.h"
#include "shell/scenes/ShellApp.h"

namespace {

// No step of the tour waits longer than this many virtual seconds (a song play excepted,
// which has its length on top), nor longer than a minute of wall time for network answers.
constexpr float STEP_SECONDS = 30.0f;
constexpr auto STEP_WALL = std::chrono::seconds(60);

// The player's progress with auto play on: the tour's song plays itself, the rest (the
// records, the counters, the tutorial step) goes to the progress installed by the shell.
class AutoPlayProgress final : public PlayerProgress {
public:
    explicit AutoPlayProgress(PlayerProgress* inner) : _inner(inner ? inner : &_standIn) {}
    void IncStartedCount() override { _inner->IncStartedCount(); }
    void IncFinishedCount() override { _inner->IncFinishedCount(); }
    void IncEndedCount() override { _inner->IncEndedCount(); }
    bool Vibrations() override { return false; }
    bool IsContentTool() override { return false; }
    bool IsAutoPlay() override { return true; }
    bool IsShowNoteId() override { return false; }
    int32_t UserLatencyMs() override { return 0; }
    std::optional<SongStatModel> FindSongStat(int32_t songId) override { return _inner->FindSongStat(songId); }
    void UpsertSongStat(const SongStatModel& stat, bool increasePlayedCount) override {
        _inner->UpsertSongStat(stat, increasePlayedCount);
    }
    void PushDataToServerAfterSeconds(float seconds) override { _inner->PushDataToServerAfterSeconds(seconds); }
    void CommitNow() override { _inner->CommitNow(); }
    SequenceTutorialStep GetSequenceTutorialStep() override { return _inner->GetSequenceTutorialStep(); }
    void SetSequenceTutorialStep(SequenceTutorialStep step) override { _inner->SetSequenceTutorialStep(step); }
    void SetIsShowedSwipeANoteTutorial(bool shown) override { _inner->SetIsShowedSwipeANoteTutorial(shown); }

private:
    PlayerProgressStandIn _standIn;
    PlayerProgress* _inner;
};

class Driver {
public:
    Driver(const TourOptions& options, TourReport& report) : _options(options), _report(report) {
        _dt = options.frameSeconds > 0.0f ? options.frameSeconds : 1.0f / 60.0f;
    }

    // ---- steps and frames ----

    void Begin(const std::string& name) {
        _report.steps.push_back({name, 0, {}, {}});
        _stepStart = _report.frames;
    }
    TourStep& Current() { return _report.steps.back(); }
    const std::string& StepName() const { return _report.steps.back().name; }

    bool Fail(const std::string& error) {
        if (_report.failedStep.empty()) {
            _report.failedStep = StepName();
            _report.error = error;
        }
        return false;
    }

    void Frame() {
        // The song search matches on a worker: its answer is in before the frame that shows it.
        engine::WorkerPool::Shared().WaitIdle();
        engine::Engine::Get().StepFrame(_dt);
        ++_report.frames;
        Current().frames = _report.frames - _stepStart;
        // Loopback answers take wall time: a frame with a request in flight gives them a moment.
        if (engine::HttpClient::ActiveCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (_options.onFrame) _options.onFrame(StepName());
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Steps frames until `done`, at most `seconds` of virtual time and a minute of wall time.
    bool WaitFor(const std::function<bool()>& done, const std::string& what, float seconds = STEP_SECONDS) {
        const int64_t most = static_cast<int64_t>(std::ceil(seconds / _dt));
        const auto deadline = std::chrono::steady_clock::now() + STEP_WALL;
        for (int64_t i = 0; i < most && std::chrono::steady_clock::now() < deadline; ++i) {
            if (done()) return true;
            Frame();
        }
        if (done()) return true;
        char text[64];
        std::snprintf(text, sizeof(text), "%.0f", static_cast<double>(seconds));
        return Fail(what + " was not seen within " + text + " s");
    }

    // Writes the frame shown now as the current step's picture.
    bool Shoot() {
        if (_options.outDir.empty()) return true;
        const std::string name = AppTour::FrameName(++_shots, StepName());
        const std::string path = (std::filesystem::path(_options.outDir) / name).string();
        if (!engine::Screenshot::SaveFrame(path)) return Fail("the frame " + path + " could not be written");
        Current().frame = name;
        Current().overflowing = OverflowingLabels();
        return true;
    }

    nlohmann::ordered_json& Seen() { return _report.seen[StepName()]; }

    // The labels drawn in the last frame whose text ran past their box, by object path; a
    // marquee's text runs past only while its marquee runs.
    static std::vector<std::string> OverflowingLabels() {
        std::vector<std::string> out;
        for (engine::Label* label : engine::World::Get().FindObjectsOfType<engine::Label>()) {
            if (!label->isActiveAndEnabled() || label->text().empty()) continue;
            bool over = label->OverflowsBox();
            if (label->lastFit() == engine::TextFitKind::Marquee) {
                auto* running = label->gameObject()->GetComponent<TextRunning>();
                over = !running || !running->IsRunning();
            }
            if (!over) continue;
            std::string path;
            for (const engine::Transform* t = label->transform(); t; t = t->parent())
                path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
            out.push_back(path + " \"" + label->text() + "\"");
        }
        return out;
    }

    // ---- the interface ----

    // The active object at a path of object names ("ScreenSongList/StandardList/Search/Input").
    static engine::GameObject* Find(const std::string& path) {
        std::stringstream parts(path);
        std::string part;
        std::getline(parts, part, '/');
        engine::GameObject* object = engine::World::Get().Find(part);
        while (object && std::getline(parts, part, '/')) {
            engine::Transform* child = object->transform()->Find(part);
            object = child ? child->gameObject() : nullptr;
        }
        return object && object->activeInHierarchy() ? object : nullptr;
    }
    // The first active object called `name` below `root` (depth first).
    static engine::GameObject* FindUnder(engine::GameObject* root, const std::string& name) {
        if (!root || !root->activeInHierarchy()) return nullptr;
        for (engine::Transform* child : root->transform()->children()) {
            engine::GameObject* object = child->gameObject();
            if (!object->activeInHierarchy()) continue;
            if (object->name() == name) return object;
            if (engine::GameObject* found = FindUnder(object, name)) return found;
        }
        return nullptr;
    }
    // A touch on the middle of a widget, through the interface's event path.
    bool Touch(engine::Component* widget, const std::string& what) {
        engine::RectTransform* rect = widget ? engine::AsRectTransform(widget->transform()) : nullptr;
        if (!rect || !widget->gameObject()->activeInHierarchy()) return Fail(what + " is not on screen");
        const engine::Vector2 at = rect->WorldRect().center();
        engine::PointerInput::Move(at, 0, true);
        engine::PointerInput::Down(at, 0, true);
        engine::PointerInput::Up(at, 0, true);
        return true;
    }

    static bool In(const char* scene) {
        return engine::SceneManager::ActiveSceneName() == scene && !MySceneManager::OpenOverlay();
    }
    static ScreenSongList* Home() {
        engine::GameObject* object = Find("ScreenSongList");
        return object ? object->GetComponent<ScreenSongList>() : nullptr;
    }
    static SongListView* StandardList() {
        engine::GameObject* object = FindUnder(Find("ScreenSongList"), "StandardList");
        return object ? object->GetComponent<SongListView>() : nullptr;
    }
    static bool HomeShown() {
        SongListView* list = StandardList();
        return In(MySceneManager::SCENE_HOME) && list && list->IsCompletedShow() && !list->CurrentSongs().empty();
    }

    float dt() const { return _dt; }

private:
    const TourOptions& _options;
    TourReport& _report;
    float _dt = 1.0f / 60.0f;
    int64_t _stepStart = 0;
    int _shots = 0;
};

// ---- the steps ----

bool Splash(Driver& d, bool returningPlayer) {
    d.Begin("splash");
    if (returningPlayer) {
        PlayerMe* me = PlayerMe::Instance();
        if (!me) return d.Fail("there are no player records");
        me->LoadModels();
        if (me->GetSequenceTutorialStep() != SequenceTutorialStep::Step7_DONE) {
            me->SetSequenceTutorialStep(SequenceTutorialStep::Step7_DONE);
            me->CommitNow();
        }
        d.Seen()["returningPlayer"] = true;
    }
    // The screens as the game starts them: home, and the dialogs a play opens (the run's
    // seams hand the plays the screens' dialogs).
    HomeScreens::Register();
    GameDialogs::Register();
    GameDialogs::Ensure();
    ShellApp::StartAtSplash();
    auto splash = [] { return engine::World::Get().FindObjectOfType<SceneSplash>(); };
    // The logo fully faded in, before the splash hands over.
    if (!d.WaitFor([&] { return splash() && splash()->LogoAlpha() >= 1.0f; }, "the splash logo")) return false;
    d.Seen()["scene"] = engine::SceneManager::ActiveSceneName();
    return d.Shoot();
}

bool Loading(Driver& d) {
    d.Begin("loading");
    // The loading overlay, its bar part way. With a remote song list already in place the
    // live list is not downloaded again, and home may load under the overlay before its bar
    // is half way.
    auto midway = [] {
        DialogLoading* overlay = MySceneManager::OpenOverlay();
        return overlay && overlay->DrawnValue() >= 0.5f && overlay->DrawnValue() < 0.95f;
    };
    if (!d.WaitFor(midway, "the loading bar half way")) return false;
    d.Seen()["scene"] = engine::SceneManager::ActiveSceneName();
    d.Seen()["bar"] = MySceneManager::OpenOverlay()->DrawnLabel();
    return d.Shoot();
}

bool Home(Driver& d, const char* step, bool seedWin = false) {
    d.Begin(step);
    if (!d.WaitFor(Driver::HomeShown, "the home song list")) return false;
    // The rows' covers come in over a few frames.
    d.Frames(10);
    SongListView* list = Driver::StandardList();
    if (seedWin && !list->CurrentSongs().empty() && list->CurrentSongs()[0]->songCfg) {
        // The returning player has won one song before (the first listed; the tour plays
        // another): with this play's win the game asks for a rating at its result.
        PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
        if (me && me->CountNumOfPlayedSong() == 0) {
            SongStatModel won;
            won.songId = list->CurrentSongs()[0]->songCfg->ID;
            won.prize = Prize::Star_3;
            won.score = 1;
            won.stage = 5;
            me->UpsertSongStat(won, true);
            me->SetNumOfWinGames(std::max(me->NumOfWinGames(), 1));
            me->CommitNow();
        }
    }
    d.Seen()["scene"] = engine::SceneManager::ActiveSceneName();
    d.Seen()["songs"] = list->CurrentSongs().size();
    d.Seen()["offline"] = GameStaticFlag::IsOfflineMode;
    return d.Shoot();
}

// Types the first word of a song's name into the standard list's search box.
bool Search(Driver& d, std::shared_ptr<CfgSong>& found) {
    d.Begin("search");
    SongListView* list = Driver::StandardList();
    if (!list || list->CurrentSongs().size() < 2) return d.Fail("the standard list has fewer than two songs");
    const std::shared_ptr<CfgSong> wanted = list->CurrentSongs()[1]->songCfg;
    if (!wanted) return d.Fail("the second row has no song");
    const std::string query = wanted->SongName.substr(0, wanted->SongName.find(' '));
    engine::GameObject* input =
        Driver::FindUnder(Driver::FindUnder(Driver::Find("ScreenSongList"), "StandardList"), "Search");
    if (input) input = Driver::FindUnder(input, "Input");
    engine::InputField* field = input ? input->GetComponent<engine::InputField>() : nullptr;
    if (!field) return d.Fail("there is no search box");
    if (!d.Touch(field, "the search box")) return false;
    d.Frame();
    if (!field->isFocused()) return d.Fail("a touch on the search box did not focus it");
    // A key at a time, a few frames apart, as a person types: each key searches again.
    for (char c : query) {
        engine::PointerInput::TypeText(std::string(1, c));
        d.Frames(4);
    }
    auto answered = [&] {
        SongList_Search* search = list->Search();
        return field->text() == query && search && search->IsSearching() && list->IsCompletedShow() &&
               !list->CurrentSongs().empty() && list->CurrentSongs()[0]->songCfg == wanted;
    };
    if (!d.WaitFor(answered, "\"" + wanted->SongName + "\" first in the results for \"" + query + "\"")) {
        const auto& rows = list->CurrentSongs();
        d.Seen()["typed"] = field->text();
        d.Seen()["results"] = rows.size();
        if (!rows.empty() && rows[0]->songCfg) d.Seen()["first"] = rows[0]->songCfg->SongName;
        return false;
    }
    d.Frames(6);
    found = wanted;
    d.Seen()["query"] = query;
    d.Seen()["results"] = list->CurrentSongs().size();
    d.Seen()["first"] = wanted->SongName;
    return d.Shoot();
}

bool Preview(Driver& d, engine::WeakRef<SongItemView>& row) {
    d.Begin("preview");
    SongListView* list = Driver::StandardList();
    row = list ? list->FindCurrentRenderSong(0) : nullptr;
    if (!row || !row->data()) return d.Fail("there is no first row");
    if (!d.Touch(row->_btnPreview.get(), "the row's preview button")) return false;
    if (!d.WaitFor([&] { return row && row->previewLook() == SongItemView::PreviewLook::Playing; },
                   "the row's preview playing"))
        return false;
    d.Frames(20);
    if (!row || !row->data()) return d.Fail("the previewed row went");
    d.Seen()["song"] = row->data()->SongId();
    return d.Shoot();
}

bool Play(Driver& d, const engine::WeakRef<SongItemView>& row, int32_t& songId) {
    d.Begin("play");
    songId = row && row->data() ? row->data()->SongId() : 0;
    if (!d.Touch(row ? row->_btnPlay.get() : nullptr, "the row's play button")) return false;
    auto prompt = [] { return engine::World::Get().FindObjectOfType<TapToStart>(); };
    if (!d.WaitFor([&] { return Driver::In(MySceneManager::SCENE_GAMEPLAY) && prompt() && prompt()->Interactable(); },
                   "the start prompt of the play"))
        return false;
    TapToStart* start = prompt();
    if (!d.Touch(start->gameObject()->GetComponentInChildren<engine::Button>(), "the start prompt")) return false;
    engine::WeakRef<NBLiteManager> game = engine::World::Get().FindObjectOfType<NBLiteManager>();
    if (!game) return d.Fail("the play scene has no controller");
    // A frame in the thick of the song.
    if (!d.WaitFor([&] { return !game || game->IsGameEnded() || game->GetCurrentAudioTime() >= 8.0f; },
                   "8 s of the song"))
        return false;
    if (game && !game->IsGameEnded() && !d.Shoot()) return false;
    // The whole song plays itself; it ends a little after its last note.
    const float songSeconds = 600.0f;
    if (!d.WaitFor([&] { return !game || game->IsGameEnded(); }, "the end of the song", songSeconds)) return false;
    if (!game || !game->LastResult()) return d.Fail("the play scene went before its result");
    const PlayResultData& result = *game->LastResult();
    if (!result.song || result.song->ID != songId)
        return d.Fail("the song played is not the one chosen (" + std::to_string(songId) + ")");
    auto& seen = d.Seen();
    seen["songId"] = songId;
    seen["score"] = result.result.score;
    if (const PlaySession* session = result.session.get()) {
        seen["maxScore"] = session->maxScore;
        seen["perfectPlus"] = session->perfectPlus;
        seen["perfect"] = session->perfect;
        seen["great"] = session->great;
    }
    seen["prize"] = std::string(engine::EnumName(result.result.prize));
    seen["newBest"] = result.isNewBest;
    seen["seconds"] = std::round(static_cast<double>(result.playedTime) * 100.0) / 100.0;
    return true;
}

// The result at the end of the song: the reveal watched to its end, the rating given with the
// slider and its submit button, then the result page's home button.
bool Result(Driver& d) {
    d.Begin("result");
    if (!d.WaitFor([] { return ResultDialogs::Reveal() != nullptr; }, "the result reveal")) return false;
    // Part way through the reveal: the ring filling, the score counting up.
    d.Frames(60);
    if (!d.Shoot()) return false;
    if (!d.WaitFor(ResultDialogs::IsRevealDone, "the end of the reveal")) return false;
    d.Seen()["revealDone"] = true;
    return true;
}

bool Rate(Driver& d) {
    d.Begin("rate");
    // The returning player has won twice now: the game asks for a rating.
    if (!d.WaitFor([] { return ResultDialogs::Rating() != nullptr || ResultDialogs::IsFlowDone(); },
                   "the rating dialog"))
        return false;
    if (!ResultDialogs::Rating()) return d.Fail("the game did not ask for a rating");
    d.Frames(20);  // the dialog's pop-in
    engine::GameObject* slider = Driver::Find("DialogRating/Panel/SliderRating");
    auto* rect = slider ? engine::AsRectTransform(slider->transform()) : nullptr;
    if (!rect) return d.Fail("the rating dialog has no slider");
    // Slide from the left end to the right end: five stars.
    const engine::Rect r = rect->WorldRect();
    engine::PointerInput::Drag({r.x + 4, r.center().y}, {r.x + r.width - 2, r.center().y}, 12);
    d.Frames(3);
    if (!d.Shoot()) return false;
    engine::GameObject* submit = Driver::Find("DialogRating/Panel/ButtonSubmit");
    if (!d.Touch(submit ? submit->GetComponent<engine::Button>() : nullptr, "the rating's submit button")) return false;
    if (!d.WaitFor(ResultDialogs::IsFlowDone, "the end of the rating flow")) return false;
    const PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    d.Seen()["rated"] = me && me->Model() ? me->Model()->rated : -1;
    return true;
}

bool ResultPage(Driver& d) {
    d.Begin("result-page");
    d.Frames(20);
    if (!d.Shoot()) return false;
    engine::GameObject* home = Driver::Find("DialogResult/ButtonHome");
    if (!d.Touch(home ? home->GetComponent<engine::Button>() : nullptr, "the result's home button")) return false;
    return d.WaitFor([] { return engine::SceneManager::ActiveSceneName() == MySceneManager::SCENE_LOADING; },
                     "the loading scene");
}

bool HomeAgain(Driver& d, int32_t songId) {
    if (!Home(d, "home-again")) return false;
    // The played song's row shows the prize stored for it.
    const SongStatModel* stat = PlayerMe::IsInstanceValid() ? PlayerMe::Instance()->FindSongStat(songId) : nullptr;
    if (!stat) return d.Fail("no result is stored for song " + std::to_string(songId));
    d.Seen()["storedPrize"] = std::string(engine::EnumName(stat->prize));
    d.Seen()["storedScore"] = stat->score;
    return true;
}

// A header button opens its dialog; its close button closes it again.
bool HeaderDialog(Driver& d, const char* step, const char* button, UIDialogName dialog, const char* dialogObject) {
    d.Begin(step);
    engine::GameObject* open = Driver::Find(std::string("ScreenSongList/Header/") + button);
    if (!d.Touch(open ? open->GetComponent<engine::Button>() : nullptr, std::string("the home header's ") + button))
        return false;
    if (!d.WaitFor([dialog] { return HomeDialogs::IsOpen(dialog); }, std::string("the ") + dialogObject)) return false;
    d.Frames(30);  // its pop-in
    if (!d.Shoot()) return false;
    engine::GameObject* close = Driver::FindUnder(Driver::Find(dialogObject), "ButtonClose");
    if (!d.Touch(close ? close->GetComponent<engine::Button>() : nullptr,
                 std::string("the close button of the ") + dialogObject))
        return false;
    if (!d.WaitFor([dialog] { return !HomeDialogs::IsOpen(dialog); }, std::string("the ") + dialogObject + " closed"))
        return false;
    d.Seen()["opened"] = true;
    return true;
}

bool Exit(Driver& d) {
    d.Begin("exit");
    engine::Engine::Get().RequestQuit();
    return true;
}

}  // namespace

void AppTour::PointGameAt(const std::string& resourcesDir, const std::string& host, int port,
                          const std::string& tokenSecret) {
    BuildSettingsAsset asset = BuildSettingsAsset::Load(resourcesDir + "/" + BuildSettingsAsset::RESOURCE_PATH);
    asset.environment = Environment::Local;
    WebApiSettings& api = asset.apiSettings[static_cast<size_t>(Environment::Local)];
    api.serverAddress = host;
    api.serverPort = std::to_string(port);
    api.useSecureProtocol = false;
    if (!tokenSecret.empty()) api.tokenSecret = tokenSecret;
    asset.liveConfig[static_cast<size_t>(Environment::Local)].songListUrl =
        "http://" + host + ":" + std::to_string(port) + "/songlist";
    asset.useEmbedSongList = false;
    BuildSettingsAsset::Set(asset);
}

std::string AppTour::FrameName(int index, const std::string& name) {
    char prefix[16];
    std::snprintf(prefix, sizeof(prefix), "tour-%02d-", index);
    return prefix + name + ".png";
}

TourReport AppTour::Run(const TourOptions& options) {
    TourReport report;
    Driver d(options, report);
    if (!options.outDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.outDir, error);
        if (error) {
            report.steps.push_back({"start", 0, {}, {}});
            report.failedStep = "start";
            report.error = "cannot make the folder " + options.outDir + ": " + error.message();
            return report;
        }
    }
    // The song plays itself; the shell's progress (installed at the splash) keeps its result.
    std::unique_ptr<AutoPlayProgress> progress;
    std::unique_ptr<PlaySeamsScope> seams;
    auto autoPlay = [&] {
        progress = std::make_unique<AutoPlayProgress>(PlaySeams::Installed().progress);
        PlaySeams set;
        set.progress = progress.get();
        seams = std::make_unique<PlaySeamsScope>(set);
    };
    std::shared_ptr<CfgSong> found;
    engine::WeakRef<SongItemView> row;
    int32_t songId = 0;
    report.ok = Splash(d, options.returningPlayer) && (autoPlay(), Loading(d)) &&
                Home(d, "home", options.returningPlayer) && Search(d, found) && Preview(d, row) &&
                Play(d, row, songId) && Result(d) && Rate(d) && ResultPage(d) && HomeAgain(d, songId) &&
                HeaderDialog(d, "settings", "ButtonSettings", UIDialogName::DialogSettings, "DialogSettings") &&
                HeaderDialog(d, "profile", "ButtonProfile", UIDialogName::DialogProfile, "DialogProfile") && Exit(d);
    if (!options.backend.empty()) report.seen["backend"] = options.backend;
    // The play scenes are gone; the shell's own progress goes back in.
    seams.reset();
    return report;
}

std::string AppTour::ToJson(const TourReport& report) {
    nlohmann::ordered_json j;
    j["tour"] = report.ok ? "ok" : "failed";
    if (!report.ok) {
        j["failedStep"] = report.failedStep;
        j["error"] = report.error;
    }
    j["frames"] = report.frames;
    j["screen"] = std::to_string(engine::Screen::width()) + "x" + std::to_string(engine::Screen::height());
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (const TourStep& step : report.steps) {
        nlohmann::ordered_json s;
        s["step"] = step.name;
        s["frames"] = step.frames;
        if (!step.frame.empty()) s["frame"] = step.frame;
        if (!step.overflowing.empty()) s["overflowing"] = step.overflowing;
        steps.push_back(std::move(s));
    }
    j["steps"] = std::move(steps);
    j["seen"] = report.seen;
    return j.dump();
}
