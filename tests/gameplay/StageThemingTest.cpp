// Stage and phase theming: a song's schema ids to its five theme records, and the note and
// HUD colours published on stage and phase changes.
#include <gtest/gtest.h>

#include <vector>

#include "common/GameStaticFlag.h"
#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "gameplay/hud/ActionPhaseUI.h"
#include "gameplay/hud/HudTemplates.h"
#include "gameplay/theme/ConfigThemes.h"
#include "gameplay/theme/SongColorSchema.h"
#include "gameplay/theme/StageEffectBase.h"
#include "tests/gameplay/ColorPrinting.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

class StageThemingTest : public ::testing::Test {
protected:
    // The component gets a copy of the same records the fixture keeps, so the tests look up
    // expected colours by index instead of spelling them out. The schema is linked by hand to its
    // theme table and HUD before a test calls SetColorSchema().
    void SetUp() override {
        engine::Engine::Get().Reset();
        records = ConfigThemes::BuiltInRecords();
        ui = HudTemplates::Build(nullptr);
        engine::GameObject* go = engine::GameObject::Create("Theme");
        auto* themes = go->AddComponent<ConfigThemes>();
        themes->records = records;
        schema = go->AddComponent<SongColorSchema>();
        schema->_configThemes = themes;
        schema->_actionPhaseUI = ui;
    }
    // DevColorSchema and NoteColors are static and outlive the fixture. A leftover override of
    // five 13s would win over the schema the next test sets, so both are emptied here.
    void TearDown() override {
        GameStaticFlag::DevColorSchema.reset();
        StageEffectBase::NoteColors.clear();
        engine::Engine::Get().Reset();
    }
    static void Step(int frames = 1) { engine::Engine::Get().StepFrames(frames, DT); }

    std::vector<ConfigThemeRecord> records;
    ActionPhaseUI* ui = nullptr;
    SongColorSchema* schema = nullptr;
};

TEST_F(StageThemingTest, SchemaIdsGiveTheFiveThemeRecords) {
    struct Case {
        std::vector<int32_t> ids;
        // Positions in records, each for the id at the same place in ids.
        std::vector<int> recordIndices;
    };
    // In the first row id 1 takes record 13, id 2 record 8, and so on. Ids 0 and 99 are expected
    // to land on record 12, which ids 4, 9, 11 and 12 give as well.
    const std::vector<Case> cases{
        {{1, 2, 3, 4, 5}, {13, 8, 10, 12, 5}},
        {{6, 7, 8, 9, 10}, {1, 6, 4, 12, 8}},
        {{11, 12, 13, 0, 99}, {12, 12, 11, 12, 12}},
    };
    for (const Case& c : cases) {
        schema->SetColorSchema(c.ids);
        // A wrong size has to stop the test, because the loop below indexes NoteColors up to 4.
        ASSERT_EQ(StageEffectBase::NoteColors.size(), 5u);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(StageEffectBase::NoteColors[i].inGame_note,
                      records[static_cast<size_t>(c.recordIndices[i])].inGame_note)
                << c.ids[i];
    }
    // Four ids are replaced by a built-in schema of five.
    schema->SetColorSchema(std::vector<int32_t>{1, 2, 3, 4});
    // Just the length is checked, so the ids of the built-in schema can change without touching
    // this test.
    EXPECT_EQ(schema->Schemas().size(), 5u);
    schema->SetColorSchema(std::nullopt);
    EXPECT_EQ(schema->Schemas().size(), 5u);
    // The developer override wins over a valid song schema.
    GameStaticFlag::DevColorSchema = std::vector<int32_t>{13, 13, 13, 13, 13};
    schema->SetColorSchema(std::vector<int32_t>{1, 2, 3, 4, 5});
    EXPECT_EQ(schema->Schemas(), (std::vector<int32_t>{13, 13, 13, 13, 13}));
}

TEST_F(StageThemingTest, StageAndPhaseMessagesPublishTheNoteAndHudColours) {
    schema->SetColorSchema(std::vector<int32_t>{1, 2, 3, 4, 5});
    Step();
    // Stages count from zero through the schema: stage 0 has id 1 and so record 13, stage 2 has id
    // 3 and so record 10.
    const ConfigThemeRecord& stage0 = records[13];
    const ConfigThemeRecord& stage2 = records[10];
    // No phase message has been sent yet, so the plain inGame_note is expected, not a numbered
    // phase colour.
    EXPECT_EQ(GameStaticObj::NoteTargetColor, stage0.inGame_note);
    EXPECT_EQ(ui->CurPhaseColor(), stage0.inGame_UI_ProgressBar_Color);

    // The trailing underscore keeps the fixture's Step() callable in this body; a local type named
    // Step would hide it.
    struct Step_ {
        const char* message;
        int value;
        engine::Color note;
        engine::Color hud;
    };
    // The rows run as one sequence, each starting from what the row before left. The second row
    // sends just a stage, yet expects inGame_note_1 because the first row set Phase_1.
    const std::vector<Step_> steps{
        {InGameMessageType::ON_CHANGE_PHASE, static_cast<int>(Phase::Phase_1), stage0.inGame_note_1,
         stage0.inGame_UI_ProgressBar_Color},
        // A stage change re-applies the current phase's colours of the new stage.
        {InGameMessageType::ON_CHANGE_STAGE, 2, stage2.inGame_note_1, stage2.inGame_UI_ProgressBar_Color},
        {InGameMessageType::ON_CHANGE_PHASE, static_cast<int>(Phase::Phase_3), stage2.inGame_note_3,
         stage2.inGame_UI_ProgressBar_Color},
        // Phase None keeps the note colour of the old system.
        {InGameMessageType::ON_CHANGE_PHASE, static_cast<int>(Phase::None), stage2.inGame_note_3,
         stage2.inGame_UI_ProgressBar_Color},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step_& s = steps[i];
        // A row keeps stage and phase alike as an int, so the value is cast back to the type its
        // message carries. The std::string makes this a comparison of text, not of pointers.
        if (std::string(s.message) == InGameMessageType::ON_CHANGE_STAGE)
            engine::Messenger::Send(s.message, static_cast<int32_t>(s.value));
        else
            engine::Messenger::Send(s.message, static_cast<Phase>(s.value));
        Step();
        EXPECT_EQ(GameStaticObj::NoteTargetColor, s.note) << i;
        EXPECT_EQ(ui->CurPhaseColor(), s.hud) << i;
    }
    EXPECT_EQ(schema->CurStage(), 2);
    // A stage beyond the table leaves the colours as they were.
    engine::Messenger::Send(InGameMessageType::ON_CHANGE_STAGE, static_cast<int32_t>(7));
    // The schema covers stages 0 to 4, so stage 7 has no entry and the note colour must stay what
    // the last row gave.
    Step();
    EXPECT_EQ(GameStaticObj::NoteTargetColor, stage2.inGame_note_3);
}

}  // namespace
