// The lane-switch shapes worked out from the chart's switch triples: the timing normalisation
// of the multi-lane view, the segment kinds, lanes, times and layout of a chain, the
// single-change round-join data, and the bend of the switch shader.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/ConfigNote.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/notes/switch/NoteViewSwitchNote.h"
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin.h"
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin_MultipleV2.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2.h"

namespace {

using Multiple = NoteViewSwitchNoteV2_RoundJoin_MultipleV2;
using Segment = TrimSubSwitchNoteViewV2;
using Kind = TrimSubSwitchNoteViewV2::SegmentType2;

constexpr float EPS = 1e-4f;

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], EPS) << "value " << i;
}

TEST(SwitchTimingNormalisation, TableOfTripleArrays) {
    const struct {
        const char* name;
        float mps;
        std::vector<float> in, out;
    } cases[] = {
        // Two triples with no first rest: the two-triple head (1.25 / 10), the least gap to
        // the next lane (0.4 / 10), and the head length added at the end (0.706695 / 10).
        {"two triples, no first rest",
         10.0f,
         {0, 10.0f, 10.0f, 2, 10.05f, 10.5f},
         {0, 10.0f, 10.125f, 2, 10.165f, 10.5706695f}},
        // The gap pushes the second lane past its end: it ends 0.4 / mps after its start.
        {"two triples, second lane squeezed out",
         10.0f,
         {1, 5.0f, 5.0f, 0, 5.1f, 5.12f},
         {1, 5.0f, 5.125f, 0, 5.165f, 5.205f + 0.0706695f}},
        // Three triples: the better minimum head (1.2 / mps) instead of the two-triple rule.
        {"three triples, rest shorter than the minimum head",
         10.0f,
         {0, 2.0f, 2.05f, 1, 2.5f, 3.0f, 2, 3.5f, 4.0f},
         {0, 2.0f, 2.12f, 1, 2.5f, 3.0f, 2, 3.5f, 4.0706695f}},
        // Back-to-back changes: the middle lane has no rest and gains 0.8 / mps.
        {"back-to-back changes",
         4.0f,
         {2, 1.0f, 1.5f, 1, 1.75f, 1.75f, 0, 2.0f, 2.5f},
         {2, 1.0f, 1.5f, 1, 1.75f, 1.95f, 0, 2.0f, 2.5f + 0.17667375f}},
        // A lengthened head that runs into the next lane pushes that lane on by 0.6 / mps.
        {"lengthened head overlaps the next lane",
         10.0f,
         {0, 1.0f, 1.01f, 1, 1.05f, 1.1f, 2, 1.5f, 2.0f},
         {0, 1.0f, 1.12f, 1, 1.18f, 1.18f + 0.08f, 2, 1.5f, 2.0706695f}},
        // A note that does not move: no length turns into time, nothing is divided by 0.
        {"standing note", 0.0f, {0, 1.0f, 1.0f, 1, 1.0f, 1.5f}, {0, 1.0f, 1.0f, 1, 1.0f, 1.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> sw = c.in;
        Multiple::NormaliseSwitchTimes(sw, c.mps, 1.2f);
        ExpectNear(sw, c.out);
        for (float v : sw) EXPECT_TRUE(std::isfinite(v));
    }
}

ConfigNote SwitchNote(int lane, float perfectTime, std::vector<float> sw) {
    ConfigNote n;
    n.ID = 1;
    n.Type = NoteType::Switch;
    n.Lane = lane;
    n.PerfectTime = perfectTime;
    n.Switch = std::move(sw);
    return n;
}

TEST(SwitchSegmentLayout, KindsLanesAndTimesOfAThreeLaneNote) {
    const ConfigNote note = SwitchNote(0, 10.0f, {0, 10.0f, 10.5f, 2, 11.0f, 11.5f, 1, 12.0f, 12.25f});
    const struct {
        Kind kind;
        int from, to;
        float start, end;
    } expected[] = {
        {Kind::Bottom, 0, 0, 0.0f, 0.5f},          {Kind::Middle_Diagonal, 0, 2, 0.5f, 1.0f},
        {Kind::Middle_Straight, 2, 2, 1.0f, 1.5f}, {Kind::Middle_Diagonal, 2, 1, 1.5f, 2.0f},
        {Kind::Tail, 1, 1, 2.0f, 2.25f},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        Segment::Layout layout;
        ASSERT_TRUE(Segment::LayoutOf(note, i, layout));
        EXPECT_EQ(layout.type, expected[i].kind);
        EXPECT_EQ(layout.startLane, expected[i].from);
        EXPECT_EQ(layout.endLane, expected[i].to);
        EXPECT_NEAR(layout.startTime, expected[i].start, EPS);
        EXPECT_NEAR(layout.endTime, expected[i].end, EPS);
    }
    Segment::Layout layout;
    EXPECT_FALSE(Segment::LayoutOf(note, 5, layout));
    EXPECT_FALSE(Segment::LayoutOf(note, -1, layout));
    // One triple: a single Bottom.
    const ConfigNote single = SwitchNote(1, 0.0f, {1, 0.0f, 1.0f});
    ASSERT_TRUE(Segment::LayoutOf(single, 0, layout));
    EXPECT_EQ(layout.type, Kind::Bottom);
    EXPECT_FALSE(Segment::LayoutOf(single, 1, layout));
}

class SwitchSegmentSetUp : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
    // A segment with a mesh renderer and the default presets.
    Segment* MakeSegment() {
        engine::GameObject* go = engine::GameObject::Create("segment");
        auto* sub = go->AddComponent<Segment>();
        sub->_renderer = go->AddComponent<engine::MeshRenderer>();
        sub->_runShaderHideLogic = true;
        return sub;
    }
};

TEST_F(SwitchSegmentSetUp, ChainOfTwoTriplesLiesInTheNotesSpace) {
    // The worked example: lane 0 to lane 2 at 10 world units per second.
    const ConfigNote note = SwitchNote(0, 10.0f, {0, 10.0f, 10.5f, 2, 11.0f, 11.5f});
    Segment* segs[3];
    for (int i = 0; i < 3; ++i) {
        segs[i] = MakeSegment();
        segs[i]->SetUp(i, &note, 10.0f, i ? segs[i - 1] : nullptr, 1.0f);
    }
    EXPECT_EQ(segs[0]->Type(), Kind::Bottom);
    EXPECT_NEAR(segs[0]->CachedDistance(), 5.0f, EPS);
    EXPECT_NEAR(segs[0]->LocalPosition().magnitude(), 0.0f, EPS);
    EXPECT_EQ(segs[1]->Type(), Kind::Middle_Diagonal);
    EXPECT_NEAR(segs[1]->LocalPosition().z, 5.0f, EPS);
    EXPECT_NEAR(segs[1]->CachedDistance(), 5.0f, EPS);
    EXPECT_NEAR(segs[1]->ShaderData().DeltaLane, -2.14f, EPS);
    EXPECT_EQ(segs[2]->Type(), Kind::Tail);
    EXPECT_NEAR(segs[2]->LocalPosition().x, 2.14f, EPS);
    EXPECT_NEAR(segs[2]->LocalPosition().z, 10.0f, EPS);
    // The diagonal and the tail are pulled back by their join and trim (0.5 + 1.5).
    EXPECT_NEAR(segs[1]->Offset().z, -2.0f, EPS);
    EXPECT_NEAR(segs[0]->Offset().z, 0.0f, EPS);
    // The mesh is the span with its trims and joins: 5 + 1.5 + 0.5 + 0.5 + 0.5.
    EXPECT_NEAR(segs[1]->TotalDistance(), 8.0f, EPS);
    EXPECT_NEAR(segs[1]->CachedLengthExtend(), (8.0f - 1.41339f) / 1.41339f, EPS);
    for (Segment* s : segs) EXPECT_FALSE(s->IgnoreMe());
}

TEST_F(SwitchSegmentSetUp, ShortDiagonalsAndEmptyStraights) {
    // A diagonal under 0.7 units joins at 0.5 for one lane and 0.3 for two.
    const ConfigNote oneLane = SwitchNote(0, 0.0f, {0, 0.0f, 1.0f, 1, 1.05f, 2.0f});
    const ConfigNote twoLanes = SwitchNote(0, 0.0f, {0, 0.0f, 1.0f, 2, 1.05f, 2.0f});
    Segment* a = MakeSegment();
    a->SetUp(1, &oneLane, 10.0f, nullptr, 1.0f);
    EXPECT_NEAR(a->ShaderData().JoinOffset, 0.5f, EPS);
    Segment* b = MakeSegment();
    b->SetUp(1, &twoLanes, 10.0f, nullptr, 1.0f);
    EXPECT_NEAR(b->ShaderData().JoinOffset, 0.3f, EPS);

    // A straight shorter than its join and the diagonal's joins (1.5 units by default) has
    // nothing to show and writes nothing.
    const ConfigNote shortMiddle = SwitchNote(0, 0.0f, {0, 0.0f, 1.0f, 1, 1.5f, 1.6f, 2, 2.0f, 3.0f});
    Segment* straight = MakeSegment();
    straight->SetUp(2, &shortMiddle, 10.0f, nullptr, 1.0f);
    EXPECT_EQ(straight->Type(), Kind::Middle_Straight);
    EXPECT_TRUE(straight->IgnoreMe());
    EXPECT_FALSE(straight->_renderer->HasPropertyBlock());
    const ConfigNote longMiddle = SwitchNote(0, 0.0f, {0, 0.0f, 1.0f, 1, 1.5f, 1.8f, 2, 2.0f, 3.0f});
    Segment* kept = MakeSegment();
    kept->SetUp(2, &longMiddle, 10.0f, nullptr, 1.0f);
    EXPECT_FALSE(kept->IgnoreMe());
}

TEST_F(SwitchSegmentSetUp, StandingNoteAndZeroLengthTriplesStayFinite) {
    const ConfigNote note = SwitchNote(1, 3.0f, {1, 3.0f, 3.0f, 0, 3.0f, 3.0f, 2, 3.0f, 3.0f});
    for (float mps : {0.0f, 4.0f}) {
        for (int i = 0; i < 5; ++i) {
            Segment* s = MakeSegment();
            s->SetUp(i, &note, mps, nullptr, 1.0f);
            EXPECT_TRUE(std::isfinite(s->CachedLengthExtend()));
            EXPECT_TRUE(std::isfinite(s->TotalDistance()));
            EXPECT_TRUE(std::isfinite(s->HideBottom()) && std::isfinite(s->HideTop()));
        }
    }
}

TEST(SwitchRoundJoin, DataOfASingleChange) {
    const struct {
        const char* name;
        int from, to;
        float sr, er, od, cached, v;
        SwitchNoteV2RoundJoinShaderData out;
    } cases[] = {
        // No rest on either lane: fixed straights, the diagonal from the body length.
        {"no rests", 0, 2, 0.0f, 0.0f, 1.0f, 5.0f, 10.0f, {-2.14f, 1.1f, 1.1f, 5.0f + 0.706695f - 1.45f, 0.1f}},
        // Rests: lengths at the speed, with the head's half spread over the parts by time.
        {"rests, end on the middle lane",
         0,
         1,
         0.2f,
         0.3f,
         1.0f,
         0.0f,
         10.0f,
         {-1.09f, 2.0f + 0.25f + 0.141339f, 3.0f + 0.2120085f, 5.0f + 0.3533475f, 0.4f}},
        {"short rests stay at the least straight",
         2,
         0,
         0.01f,
         0.01f,
         0.5f,
         0.0f,
         4.0f,
         {2.14f, 1.1f, 1.1f, 0.48f * 4.0f + 0.706695f * 0.96f, 0.4f}},
        // Rests longer than the note: no negative diagonal.
        {"rests longer than the note",
         1,
         2,
         0.6f,
         0.6f,
         1.0f,
         0.0f,
         10.0f,
         {-1.07f, 6.0f + 0.25f + 0.424017f, 6.0f + 0.424017f, 0.3f, 0.4f}},
        // A note without an original duration spreads nothing and divides by nothing.
        {"no original duration", 2, 1, 0.5f, 0.0f, 0.0f, 0.0f, 4.0f, {1.09f, 2.25f, 1.1f, 0.3f, 0.4f}},
        {"no rests, very short note", 1, 0, 0.0f, 0.0f, 0.0f, 0.2f, 4.0f, {1.07f, 1.1f, 1.1f, 0.3f, 0.1f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = NoteViewSwitchNoteV2_RoundJoin::CalculateSwitchNoteV2RoundJoinData(c.from, c.to, c.sr, c.er,
                                                                                          c.od, c.cached, c.v);
        EXPECT_NEAR(d.DeltaLane, c.out.DeltaLane, EPS);
        EXPECT_NEAR(d.ChangeLaneNote, c.out.ChangeLaneNote, EPS);
        EXPECT_NEAR(d.EndLaneDistance, c.out.EndLaneDistance, EPS);
        EXPECT_NEAR(d.DiagonalHeight, c.out.DiagonalHeight, EPS);
        EXPECT_NEAR(d.JoinOffset, c.out.JoinOffset, EPS);
    }
    EXPECT_FLOAT_EQ(NoteViewSwitchNoteV2_RoundJoin::GetLaneWidth(1), 1.09f);
    EXPECT_FLOAT_EQ(NoteViewSwitchNoteV2_RoundJoin::GetLaneWidth(0), 1.07f);
    EXPECT_FLOAT_EQ(NoteViewSwitchNoteV2_RoundJoin::GetLaneWidth(2.0f), 1.07f);
}

TEST(SwitchShader, BendRunsFromTheStraightOverTheDiagonal) {
    // Straight 2, diagonal 4, joins 1: nothing before the bend, all of it after.
    EXPECT_FLOAT_EQ(SwitchNoteArt::Bend(0.0f, 2.0f, 4.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(SwitchNoteArt::Bend(1.4f, 2.0f, 4.0f, 1.0f), 0.0f);
    EXPECT_NEAR(SwitchNoteArt::Bend(4.0f, 2.0f, 4.0f, 1.0f), 0.5f, EPS);
    EXPECT_FLOAT_EQ(SwitchNoteArt::Bend(7.0f, 2.0f, 4.0f, 1.0f), 1.0f);
    // Monotonic through the rounded joins.
    float last = 0.0f;
    for (float s = 0.0f; s < 8.0f; s += 0.05f) {
        const float b = SwitchNoteArt::Bend(s, 2.0f, 4.0f, 1.0f);
        EXPECT_GE(b, last - 1e-6f);
        last = b;
    }
    // No bend length: a step at the straight.
    EXPECT_FLOAT_EQ(SwitchNoteArt::Bend(0.5f, 1.0f, 0.0f, 0.4f), 0.0f);
    EXPECT_FLOAT_EQ(SwitchNoteArt::Bend(1.5f, 1.0f, 0.0f, 0.4f), 1.0f);
}

TEST(FirstGenerationSwitch, SmoothScale) {
    EXPECT_NEAR(NoteViewSwitchNote::CalculateSmoothScale(0.0f), 10.0f, EPS);
    EXPECT_NEAR(NoteViewSwitchNote::CalculateSmoothScale(2.0f), 1.0f / 2.92f - 0.0108333332f, EPS);
    // Never divides by a non-positive length.
    EXPECT_TRUE(std::isfinite(NoteViewSwitchNote::CalculateSmoothScale(-1.0f)));
}

}  // namespace
