// The spectrum visualiser and the single-bin components over the shared spectrum array.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/spectrum/SpectrumComponents.h"

namespace {

// Gives each test a freshly reset engine and a spectrum of BINS silent bins. The spectrum is a
// static array, so a test's values would otherwise last beyond it.
class SpectrumVisTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        SpectrumKernel::spects.assign(SpectrumKernel::BINS, 0.0f);
    }
    void TearDown() override {
        SpectrumKernel::spects.clear();
        engine::Engine::Get().Reset();
    }
    // Builds a visualiser whose bars are children of its object. The bars are all in place before
    // a test steps its first frame. With images on, every bar starts at alpha 0.25, so an
    // overwritten alpha would show.
    SpectrumVis* Bars(int count, bool images = false) {
        engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Vis");
        auto* vis = root->AddComponent<SpectrumVis>();
        vis->isUIImage = images;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* bar = engine::GameObject::CreateWith<engine::RectTransform>("Bar", root->transform());
            if (images) bar->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.25f);
            vis->cubes.push_back(bar->transform());
        }
        return vis;
    }
};

TEST_F(SpectrumVisTest, BarsFollowTheirBinsWithinTheSizeBounds) {
    SpectrumVis* vis = Bars(30);
    // The factor is 1000 / 60, about 16.7. It has to be capped at 1, or the bars would overshoot
    // their targets instead of landing on them.
    vis->sizePowerLerp = 1000.0f;  // frame time x lerp above 1: bars jump to their targets
    for (size_t k = 0; k < 30; ++k) SpectrumKernel::spects[k] = 0.06f;
    SpectrumKernel::spects[7] = 1.0f;  // far above the maximum
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(vis->cubes[7]->localScale().y, vis->sizePowerMax);
    // 20 x 0.06 is 1.2, which lies inside the bounds and is shown as it is. Bar 7 would come to 20
    // x 1.0 = 20 and is held at the maximum.
    EXPECT_FLOAT_EQ(vis->cubes[3]->localScale().y, 20.0f * 0.06f);
    EXPECT_FLOAT_EQ(vis->cubes[3]->localScale().x, 1.0f);  // only y stretches by default

    // Averaged: the five bars at each end settle at the minimum.
    vis->isAverageScale = true;
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    // Indices 0 and 4 bound the first five of the 30 bars, 25 and 29 the last five. Bar 10 lies
    // between the groups and must still rise.
    for (size_t k : {0u, 4u, 25u, 29u}) EXPECT_FLOAT_EQ(vis->cubes[k]->localScale().y, vis->sizePowerMin) << k;
    EXPECT_GT(vis->cubes[10]->localScale().y, vis->sizePowerMin);
}

TEST_F(SpectrumVisTest, ColourKeepsImageAlphaAndAlphaRatioTweensTheIndex) {
    SpectrumVis* vis = Bars(30, true);
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    // The colour passed in has alpha 1, yet the image must keep its own 0.25 and take only red,
    // green and blue.
    vis->UpdateColor(engine::Color(1, 0, 0, 1));
    auto* image = vis->cubes[2]->gameObject()->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->color.g, 0.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    vis->SetAlphaRatio(0.5f);
    // The index moves over time, so it is read after 0.4 s, when it has reached 0.5 x 30 bars =
    // 15.
    engine::Engine::Get().StepSeconds(0.4f, 1.0f / 60.0f);
    EXPECT_EQ(vis->IndexBeginAlpha(), 15);
}

TEST_F(SpectrumVisTest, BinsOutsideTheSpectrumReadAsSilenceAndTheSensitivityItselfIsABeat) {
    SpectrumKernel::spects[4] = 0.05f;
    EXPECT_TRUE(SpectrumKernel::IsBeat(4, 0.15f));  // 0.05 x 3 == 0.15
    EXPECT_FALSE(SpectrumKernel::IsBeat(4, 0.16f));
    // One index below the range, the first one past its end and a very large one: each must be
    // turned away before the array is read.
    for (int channel : {-1, SpectrumKernel::BINS, 1 << 30}) {
        EXPECT_EQ(SpectrumKernel::Bin(channel), 0.0f) << channel;
        EXPECT_FALSE(SpectrumKernel::IsBeat(channel, 0.01f)) << channel;
    }
    // A single-bin component on a bin far outside scales nothing.
    engine::GameObject* go = engine::GameObject::Create("Pulse");
    auto* size = go->AddComponent<SpectrumSize>();
    size->audioChannel = 5000;
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
    // The channel is changed on a running component and counts from the next frame, so it is not
    // fixed at the start. Bin 4 still holds 0.05, which is a beat here and sets the scale to 4.
    size->audioChannel = 4;
    engine::Engine::Get().StepFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 4.0f);
}

}  // namespace
