// The background themes over the generated theme assets of the addressable store: loading
// stage by stage, the slots filled from their stage's theme, the pattern tinted per stage,
// and the play scene's backdrop themed from the song's colour schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/GameStaticFlag.h"
#include "common/InGameMessageType.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messenger.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "gameplay/theme/BgTheme_View.h"
#include "gameplay/theme/SongColorSchema.h"
#include "gameplay/theme/StageEffectBase.h"
#include "tests/engine/TempFolder.h"
#include "tests/gameplay/ColorPrinting.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

class BgThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Resources::SetFolders({TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES});
        logSink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(logSink);
        engine::Engine::Get().Reset();
    }
    static void Step(int frames = 1) { engine::Engine::Get().StepFrames(frames, DT); }

    // A view with one background slot per stage and a pattern.
    BgTheme_View* MakeView(bool patternShown = true) {
        GameStaticFlag::IsShowActionPhaseBackgroundPattern = patternShown;
        engine::GameObject* root = engine::GameObject::Create("BgTheme");
        auto* view = root->AddComponent<BgTheme_View>();
        for (int stage = 0; stage < BgTheme_View::STAGES; ++stage) {
            engine::GameObject* go = engine::GameObject::Create("Slot" + std::to_string(stage), root->transform());
            auto* renderer = go->AddComponent<engine::SpriteRenderer>();
            auto* slot = go->AddComponent<BgTheme_ElementView>();
            slot->_elementID = BgTheme_ElementID::Background_012;
            slot->_spriteRenderer = renderer;
            view->_elements[static_cast<size_t>(stage)].push_back(slot);
            slots.push_back(renderer);
        }
        engine::GameObject* patternObject = engine::GameObject::Create("Pattern", root->transform());
        patternRenderer = patternObject->AddComponent<engine::SpriteRenderer>();
        pattern = patternObject->AddComponent<StageEffect_Pattern>();
        pattern->_renderer = patternRenderer;
        view->_pattern = pattern;
        return view;
    }
    // Steps until the view has loaded every stage (bounded).
    static void LoadAll(BgTheme_View* view) {
        Step();
        for (int i = 0; i < 60 && view->IsLoading(); ++i) Step();
        Step(2);
    }

    int logSink = 0;
    std::vector<std::string> errors;
    std::vector<engine::SpriteRenderer*> slots;
    engine::SpriteRenderer* patternRenderer = nullptr;
    StageEffect_Pattern* pattern = nullptr;
};

TEST_F(BgThemeTest, SchemaIdsLoadTheirThemesStageByStageIntoTheirSlots) {
    BgTheme_View* view = MakeView();
    view->SetBgTheme({3, 3, 5, 7, 9});
    EXPECT_FALSE(view->IsLoading());  // before its start: deferred
    Step();
    EXPECT_TRUE(view->IsLoading());
    // One theme at a time, in stage order.
    std::vector<int> loadedAt;
    for (int frame = 0; frame < 60 && view->IsLoading(); ++frame) {
        for (int s = 0; s < 5; ++s)
            if (view->Data(s) && std::find(loadedAt.begin(), loadedAt.end(), s) == loadedAt.end())
                loadedAt.push_back(s);
        Step();
    }
    Step(2);
    for (int s = 0; s < 5; ++s)
        if (std::find(loadedAt.begin(), loadedAt.end(), s) == loadedAt.end()) loadedAt.push_back(s);
    EXPECT_EQ(loadedAt, (std::vector<int>{0, 1, 2, 3, 4}));
    // Id 3 serves stages 0 and 1: the same shared asset.
    EXPECT_EQ(view->Data(0), view->Data(1));
    EXPECT_NE(view->Data(1), view->Data(2));
    for (int s = 0; s < 5; ++s) {
        ASSERT_NE(slots[static_cast<size_t>(s)]->sprite(), nullptr) << s;
        EXPECT_EQ(slots[static_cast<size_t>(s)]->sprite()->name(), "Background_012");
    }
    // Stages with different ids show different art.
    EXPECT_EQ(slots[0]->sprite()->texture(), slots[1]->sprite()->texture());
    EXPECT_NE(slots[1]->sprite()->texture(), slots[2]->sprite()->texture());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BgThemeTest, PatternIsTintedPerStageOnceThatStageHasLoaded) {
    BgTheme_View* view = MakeView();
    Step();
    view->SetBgTheme({1, 2, 3, 4, 5});  // after its start: at once
    EXPECT_TRUE(view->IsLoading());
    const engine::Color before = patternRenderer->color;
    view->OnStageChange(3);  // stage 3 not loaded yet
    EXPECT_EQ(patternRenderer->color, before);
    LoadAll(view);
    ASSERT_NE(patternRenderer->sprite(), nullptr);
    EXPECT_EQ(patternRenderer->sprite()->name(), "PATTERN_0" + std::to_string(pattern->RandomPatternIndex() + 1));
    const auto index = static_cast<size_t>(pattern->RandomPatternIndex());
    // Loaded: tinted for stage 0, then per stage; a stage outside the table changes nothing.
    EXPECT_EQ(patternRenderer->color, view->Data(0)->patternColors[index]);
    for (int stage : {3, 1, 4}) {
        view->OnStageChange(stage);
        EXPECT_EQ(patternRenderer->color, view->Data(stage)->patternColors[index]) << stage;
    }
    view->OnStageChange(5);
    view->OnStageChange(-1);
    EXPECT_EQ(patternRenderer->color, view->Data(4)->patternColors[index]);
    // Too short a colour list leaves the tint.
    pattern->Color({});
    EXPECT_EQ(patternRenderer->color, view->Data(4)->patternColors[index]);
}

TEST_F(BgThemeTest, PatternSwitchedOffIsHiddenAndNeverTinted) {
    BgTheme_View* view = MakeView(false);
    Step();
    EXPECT_FALSE(patternRenderer->gameObject()->activeSelf());
    view->SetBgTheme({1, 2, 3, 4, 5});
    LoadAll(view);
    const engine::Color before = patternRenderer->color;
    pattern->Color({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}});
    EXPECT_EQ(patternRenderer->color, before);
    EXPECT_EQ(patternRenderer->sprite(), nullptr);
}

TEST_F(BgThemeTest, AMissingThemeIsLoggedAndItsStageKeepsWhatItShowed) {
    BgTheme_View* view = MakeView();
    auto keep = engine::Sprite::Create(engine::Texture::Create(2, 2), {}, {0.5f, 0.5f}, 100, {}, "kept");
    slots[1]->SetSprite(keep);
    view->SetBgTheme({2, 99, 4});  // 99 names no theme; three ids end the loading after three
    Step();
    LoadAll(view);
    EXPECT_EQ(slots[1]->sprite(), keep);
    EXPECT_EQ(view->Data(1), nullptr);
    ASSERT_NE(slots[2]->sprite(), nullptr);
    EXPECT_EQ(slots[3]->sprite(), nullptr);  // no fourth id
    bool logged = false;
    for (const std::string& e : errors)
        logged = logged || e.find("Load BgTheme-99-asset status is Error") != std::string::npos;
    EXPECT_TRUE(logged);
    // A stage change to it leaves the tint.
    const engine::Color tint = patternRenderer->color;
    view->OnStageChange(1);
    EXPECT_EQ(patternRenderer->color, tint);
}

TEST_F(BgThemeTest, SlotsWithoutTheirIdOrRendererAreLeftAlone) {
    engine::GameObject* go = engine::GameObject::Create("Slot");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* slot = go->AddComponent<BgTheme_ElementView>();
    slot->_elementID = BgTheme_ElementID::Fog_3;
    slot->_spriteRenderer = renderer;
    auto keep = engine::Sprite::Create(engine::Texture::Create(2, 2), {}, {0.5f, 0.5f}, 100, {}, "kept");
    renderer->SetSprite(keep);
    auto data = std::make_shared<BgTheme_Data>();
    data->elements.push_back({BgTheme_ElementID::Background_3, {{"bgtheme-atlas-1"}, "Background_3", {}}});
    slot->SetTheme(data);
    Step(3);
    EXPECT_EQ(renderer->sprite(), keep);
    EXPECT_TRUE(errors.empty());

    // A matching entry without a sprite reference is logged; the slot keeps its sprite.
    data->elements.push_back({BgTheme_ElementID::Fog_3, {}});
    slot->SetTheme(data);
    Step(3);
    EXPECT_EQ(renderer->sprite(), keep);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Sprite reference 3 is null");
}

TEST_F(BgThemeTest, ThemeAtlasFilesAreCheckedBeforeTheirPixelsAreRead) {
    RegisterBgThemeAssetLoader();
    const testkit::TempFolder scratch("bgatlas");
    const std::filesystem::path& dir = scratch.path();
    {
        std::ofstream pixels(dir / "p.rgba", std::ios::binary);
        const std::vector<char> bytes(4 * 4 * 4, '\x7f');
        pixels.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    struct Case {
        const char* description;
        bool loads;
        int sprites;
    };
    const std::vector<Case> cases{
        {R"({"pixels": "p.rgba", "width": 4, "height": 4, "sprites": [{"name": "a", "x": 0, "y": 0, "w": 4, "h": 2},
             {"name": "outside", "x": 2, "y": 2, "w": 4, "h": 4}]})",
         true, 1},
        {R"({"pixels": "p.rgba", "width": 8, "height": 8})", false, 0},  // more pixels than the file holds
        {R"({"pixels": "p.rgba", "width": 0, "height": 4})", false, 0},
        {R"({"pixels": "p.rgba", "width": 100000, "height": 100000})", false, 0},
        {R"({"pixels": "../p.rgba", "width": 4, "height": 4})", false, 0},
        {R"({"pixels": "missing.rgba", "width": 4, "height": 4})", false, 0},
        {R"({"width": 4, "height": 4})", false, 0},
        {"not json", false, 0},
        {R"([{"pixels": "p.rgba", "width": 4, "height": 4}])", false, 0},             // not an object
        {R"({"pixels": "p.rgba", "width": 4.0, "height": 4})", false, 0},             // not whole numbers
        {R"({"pixels": "p.rgba", "width": 4, "height": 4} trailing)", false, 0},      // more after the end
        {R"({"pixels": "p.rgba", "width": 4, "height": 4, "pixels": 3})", false, 0},  // the last value counts
        {R"({"pixels": "x.rgba", "width": 9, "height": 4, "width": 4, "pixels": "p.rgba"})", true, 0},
        // Sprites: the last list counts; entries that are not objects, without a name or with a
        // rect value that is not a number are dropped; values nobody reads are passed over.
        {R"({"sprites": [{"name": "early"}], "pixels": "p.rgba", "width": 4, "height": 4,
             "extra": {"sprites": [{"name": "nested", "w": 1, "h": 1}], "list": [[1], {"a": [2]}]},
             "sprites": [1, "two", [{"name": "inner", "w": 1, "h": 1}], {"w": 1, "h": 1},
                         {"name": "a", "x": 1, "y": 1, "w": 2, "h": 2, "note": {"name": 5}},
                         {"name": 7, "w": 1, "h": 1}, {"name": "b", "x": "0", "w": 1, "h": 1},
                         {"name": "c", "x": null, "w": 1, "h": 1}, {"name": "d", "x": [0], "w": 1, "h": 1},
                         {"name": "e", "x": "0", "x": 0, "w": 1, "h": 1, "name": "f"},
                         {"name": {"n": 1}, "w": 1, "h": 1}]})",
         true, 2},
        {R"({"pixels": "p.rgba", "width": 4, "height": 4, "sprites": {"name": "a", "w": 1, "h": 1}})", true, 0},
        {R"({"pixels": "p.rgba", "width": 4, "height": 4, "sprites": [{"name": "a", "w": 1, "h": 1}],
             "sprites": 3})",
         true, 0},
    };
    for (const Case& c : cases) {
        {
            std::ofstream out(dir / "t.bgatlas.json");
            out << c.description;
        }
        std::string error;
        const engine::AssetObject atlas =
            engine::AssetLoaders::LoadFile("bgtheme-atlas", dir / "t.bgatlas.json", error);
        EXPECT_EQ(static_cast<bool>(atlas), c.loads) << c.description;
        EXPECT_EQ(error.empty(), c.loads) << c.description;
        if (atlas) {
            EXPECT_EQ(atlas.As<engine::SpriteAtlas>()->spriteCount(), c.sprites) << c.description;
        }
    }
}

TEST_F(BgThemeTest, ThemeDataFilesKeepKnownElementsAndTheirColoursAsTheirLastValuesSay) {
    RegisterBgThemeAssetLoader();
    const testkit::TempFolder scratch("bgtheme");
    const std::filesystem::path file = scratch.path() / "t.bgtheme.json";
    struct Case {
        const char* description;
        bool loads;
        const char* elements;  // "id:guid/sprite;" per element kept
        std::vector<engine::Color> colors;
    };
    const engine::Color white = engine::Color::white();
    const std::vector<Case> cases{
        {R"({"elements": [{"id": 0, "sprite": {"guid": "g", "sprite": "Background_012"}},
                          {"id": 11, "sprite": {"guid": "g", "sprite": "Score_Background_3"}}],
             "patternColors": [[1.0, 0.5, 0.25, 0.125], [0, 1, 0]]})",
         true,
         "0:g/Background_012;11:g/Score_Background_3;",
         {{1.0f, 0.5f, 0.25f, 0.125f}, {0, 1, 0, 1}}},
        {"not json", false, "", {}},
        {R"([{"elements": []}])", false, "", {}},         // not an object
        {R"({"elements": []} trailing)", false, "", {}},  // more after the end
        {R"({})", true, "", {}},
        // Ids outside the known ones, or not whole numbers, drop their element; entries that
        // are not objects are passed over; a sprite that is not an object, or a name that is
        // not a text, leaves that part empty.
        {R"({"elements": [{"id": 12}, {"id": -1}, {"id": 3.0}, {"id": "3"}, {"sprite": {"guid": "g"}}, 4, [{"id": 1}],
                          {"id": 18446744073709551615}, {"id": 2, "sprite": "g"}, {"id": 3, "sprite": {"guid": 5}},
                          {"id": 4, "sprite": {"guid": "g", "sprite": ["s"], "other": {"guid": "h"}}}, {"id": 5}]})",
         true,
         "2:/;3:/;4:g/;5:/;",
         {}},
        // A key given twice counts with its last value, at every level.
        {R"({"elements": [{"id": 1}], "patternColors": [[0, 0, 0]], "elements": [{"id": 9, "id": 7,
             "sprite": {"guid": "a", "sprite": "b"}, "sprite": {"sprite": "c", "sprite": "d"}},
             {"id": 6, "id": "x"}, {"id": 8, "sprite": {"guid": "a"}, "sprite": 1}],
             "patternColors": [[0.5, 0.5, 0.5, 0.5]]})",
         true,
         "7:/d;8:/;",
         {{0.5f, 0.5f, 0.5f, 0.5f}}},
        {R"({"elements": {"id": 1}, "patternColors": 3})", true, "", {}},
        {R"({"elements": [{"id": 1}], "elements": null})", true, "", {}},
        // Colours: fewer than three channels, or not a list, give white; a channel that is not a
        // number, and alpha when not given, is 1; channels past the fourth are passed over.
        {R"({"patternColors": [[0.5, 0.5], "red", {"r": 0}, [0, "x", null, true], [0, [1], {"a": 0}, 0, 0.25],
                               [0.25, 0.5, 0.75, 0.5, 0.1]]})",
         true,
         "",
         {white, white, white, {0, 1, 1, 1}, {0, 1, 1, 0}, {0.25f, 0.5f, 0.75f, 0.5f}}},
        {R"({"misc": {"elements": [{"id": 1}], "patternColors": [[0, 0, 0]]}, "list": [{"elements": [{"id": 2}]}]})",
         true,
         "",
         {}},
    };
    for (const Case& c : cases) {
        {
            std::ofstream out(file);
            out << c.description;
        }
        std::string error;
        const engine::AssetObject asset = engine::AssetLoaders::LoadFile("bgtheme", file, error);
        ASSERT_EQ(static_cast<bool>(asset), c.loads) << c.description;
        EXPECT_EQ(error.empty(), c.loads) << c.description;
        if (!asset) continue;
        const auto data = asset.As<BgTheme_Data>();
        std::string elements;
        for (const BgTheme_ElementData& e : data->elements)
            elements +=
                std::to_string(static_cast<int>(e.id)) + ":" + e.sprite.atlas.guid + "/" + e.sprite.spriteName + ";";
        EXPECT_EQ(elements, c.elements) << c.description;
        EXPECT_EQ(data->patternColors, c.colors) << c.description;
    }
}

// The play scene as built: its backdrop themed from the song's schema, stage sets changing
// with the stage and the spectrum bars coloured per stage.
TEST_F(BgThemeTest, PlaySceneBackdropFollowsTheSongsSchemaAndStages) {
    GameStaticFlag::IsShowActionPhaseBackgroundPattern = true;
    GameStaticFlag::DevColorSchema = std::vector<int32_t>{1, 5, 6, 8, 13};
    GameplaySceneBuilder::Build();
    auto* view = engine::World::Get().FindObjectOfType<BgTheme_View>(true);
    ASSERT_NE(view, nullptr);
    LoadAll(view);
    for (int s = 0; s < 5; ++s) ASSERT_NE(view->Data(s), nullptr) << s;
    auto* sets = engine::World::Get().FindObjectOfType<StageEffect_ToggleSprites>(true);
    ASSERT_NE(sets, nullptr);
    auto enabledSkies = [&] {
        std::vector<std::string> shown;
        for (engine::SpriteRenderer* r : engine::World::Get().FindObjectsOfType<engine::SpriteRenderer>(false))
            if (r->enabled() && r->sprite() && r->sprite()->name() == "Background_012")
                shown.push_back(r->gameObject()->name());
        return shown;
    };
    EXPECT_EQ(enabledSkies(), (std::vector<std::string>{"BgTheme_0_0"}));
    auto* vis = engine::World::Get().FindObjectOfType<SpectrumVis>(true);
    ASSERT_NE(vis, nullptr);
    const int stages[] = {1, 3};
    for (int stage : stages) {
        engine::Messenger::Send(InGameMessageType::ON_CHANGE_STAGE, static_cast<int32_t>(stage));
        engine::Engine::Get().StepSeconds(1.2f, DT);
        EXPECT_EQ(enabledSkies(), (std::vector<std::string>{"BgTheme_" + std::to_string(stage) + "_0"}));
        EXPECT_EQ(vis->barColor, StageEffectBase::NoteColors[static_cast<size_t>(stage)].inGame_Fog_Color);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
