/*
 * Checks how the layout adapters react to screen shapes, from tall phones to 4:3 tablets and very
 * wide displays. Tests set a screen size or the static device ratio first and then switch on an
 * object carrying the adapter, because the choice of layout depends on those values. Both are
 * global and outlast a single case, so each case that depends on one sets it before activation.
 * Several adapters are applied more than once to show that the result stays the same and does not
 * add up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ui/ratio/DetectDeviceRatio.h"
#include "base/ui/ratio/RatioAdapters.h"
#include "base/ui/ratio/RectTransformData.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "tests/base/ui/UIKitTestScene.h"

using engine::GameObject;
using engine::Screen;

namespace {

class RatioAdaptersTest : public UIKitTest {};

// Two separate measures are tested. The device ratio comes from width / height, the scale class
// from that ratio divided by 0.5625: 1069 / 2000 = 0.5345 gives 0.9502, just inside Standard.
// Their limits differ, so 1104 x 2000 is IphoneX by ratio yet Standard by scale.
TEST_F(RatioAdaptersTest, DeviceRatioAndScaleClassOfCommonScreens) {
    struct Case {
        int w, h;
        DeviceRatio ratio;
        ScreenScaleClass scale;
    } cases[] = {
        {1080, 2400, DeviceRatio::IphoneX, ScreenScaleClass::Tall},       // 0.45
        {1125, 2436, DeviceRatio::IphoneX, ScreenScaleClass::Tall},       // 0.4618
        {1105, 2000, DeviceRatio::FullHD, ScreenScaleClass::Standard},    // 0.5525: at the lower edge
        {1104, 2000, DeviceRatio::IphoneX, ScreenScaleClass::Standard},   // 0.552: just below it
        {1080, 1920, DeviceRatio::FullHD, ScreenScaleClass::Standard},    // 0.5625
        {1145, 2000, DeviceRatio::IpadPro, ScreenScaleClass::Wide},       // 0.5725: at the upper edge
        {1144, 2000, DeviceRatio::FullHD, ScreenScaleClass::Wide},        // 0.572
        {1668, 2388, DeviceRatio::IpadPro, ScreenScaleClass::Wide},       // 0.6985
        {1416, 2000, DeviceRatio::IpadPro, ScreenScaleClass::Wide},       // 0.708: below 0.70849246
        {1417, 2000, DeviceRatio::Ipad, ScreenScaleClass::Wide},          // 0.7085
        {1536, 2048, DeviceRatio::Ipad, ScreenScaleClass::Wide},          // 0.75
        {1069, 2000, DeviceRatio::IphoneX, ScreenScaleClass::Standard},   // scale 0.9502
        {10687, 20000, DeviceRatio::IphoneX, ScreenScaleClass::Tall},     // scale 0.94996
        {11362, 20000, DeviceRatio::FullHD, ScreenScaleClass::Standard},  // scale 1.00996
        {11363, 20000, DeviceRatio::FullHD, ScreenScaleClass::Wide},      // scale 1.01004
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::SetSize(c.w, c.h);
        GameObject* go = MakeInactive("Detect");
        go->AddComponent<DetectDeviceRatio>();
        // Switching the component on performs the detection and writes the static ratio, so no
        // step is needed before reading it.
        go->SetActive(true);
        EXPECT_EQ(DetectDeviceRatio::DeviceRatio, c.ratio);
        EXPECT_EQ(DetectDeviceRatio::CurrentScaleClass(), c.scale);
    }
    // The scale class boundaries are inclusive on the standard side.
    EXPECT_EQ(DetectDeviceRatio::ScaleClassOf(0.95f), ScreenScaleClass::Standard);
    EXPECT_EQ(DetectDeviceRatio::ScaleClassOf(1.01f), ScreenScaleClass::Standard);
    EXPECT_EQ(DetectDeviceRatio::ScaleClassOf(0.9499f), ScreenScaleClass::Tall);
    EXPECT_EQ(DetectDeviceRatio::ScaleClassOf(1.0101f), ScreenScaleClass::Wide);
}

TEST_F(RatioAdaptersTest, SafeAreaMoveHappensOnceOnTallScreensAndNeverDrifts) {
    struct Case {
        int height;
        float y;
    } cases[] = {{2202, 1.0f}, {2400, 0.74f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Screen::SetSize(1080, c.height);
        std::vector<std::string> lines;
        const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
        // A rectangle at the root: its local position is its anchored position.
        GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Header");
        go->SetActive(false);
        auto* move = go->AddComponent<SafeAreaLocalMove>();
        go->SetActive(true);
        // Set after activation but before the first step. The expected 0.74 is this 1 less a
        // single move of 0.26, and a second move would give 0.48.
        Rect(go)->SetAnchoredPosition({0, 1});
        Step();
        engine::Log::RemoveSink(sink);
        EXPECT_NEAR(go->transform()->localPosition().y, c.y, 1e-5f);
        ASSERT_FALSE(lines.empty());
        // The inset is logged on both screens, including the one where the rectangle stays in
        // place.
        EXPECT_NE(lines.front().find("[SafeArea] Top inset = 0.0px (Screen 1080x" + std::to_string(c.height) + ")"),
                  std::string::npos);
        // Applied again, and after new sizes of the rectangle: still one move down.
        move->ApplyOffset();
        // A new size may make the component react again, so two changes with a step after each
        // would reveal a repeated offset.
        Rect(go)->SetSizeDelta({300, 300});
        Step();
        Rect(go)->SetSizeDelta({200, 200});
        Step();
        EXPECT_NEAR(go->transform()->localPosition().y, c.y, 1e-5f);
    }
}

TEST_F(RatioAdaptersTest, AdaptersAppliedTwiceGiveOneLayout) {
    Screen::SetSize(1536, 2048);  // a wide 4:3 tablet
    GameObject* host = MakeInactive("Host");
    GameObject* alt = MakeInactive("Alt");
    // The values differ on each axis and between anchors, position and size, so a field left out
    // of the copy is likely to show.
    Rect(alt)->SetAnchors({0, 0}, {1, 0.5f});
    Rect(alt)->SetAnchoredPosition({10, 20});
    Rect(alt)->SetSizeDelta({-40, 30});
    auto* change = host->AddComponent<ChangePosIfRatio>();
    change->_ratio = 0.7f;
    change->_newPos = Rect(alt);
    // Both position adapters copy from the same rectangle, so the result does not depend on which
    // of them runs last. The screen's 0.75 is above the 0.7 set for the first and is a tablet
    // shape for the second.
    auto* multi = host->AddComponent<MultiRatioPosition>();
    multi->content = Rect(host);
    multi->posIpad = Rect(alt);
    auto* fitter = host->AddComponent<engine::AspectRatioFitter>();
    host->AddComponent<ResponsiveSupport>();
    host->SetActive(true);
    Step(3);

    auto snapshot = [&] {
        RectTransformData d;
        d.PullFromTransform(Rect(host));
        return d;
    };
    const RectTransformData once = snapshot();
    EXPECT_EQ(once.AnchoredPosition, (engine::Vector2{10, 20}));
    // ResponsiveSupport set the fitter up: a ratio of 0.75, with the width derived from the
    // height.
    EXPECT_FLOAT_EQ(fitter->aspectRatio, 0.75f);
    EXPECT_EQ(fitter->aspectMode, engine::AspectMode::HeightControlsWidth);

    // Applied again by hand on top of the finished layout. Any adapter that added to the current
    // values instead of replacing them would make the second snapshot differ.
    change->Refresh();
    multi->Apply();
    Step(3);
    const RectTransformData twice = snapshot();
    EXPECT_EQ(twice.AnchoredPosition, once.AnchoredPosition);
    EXPECT_EQ(twice.SizeDelta, once.SizeDelta);
    EXPECT_EQ(twice.AnchorMin, once.AnchorMin);
    EXPECT_EQ(twice.AnchorMax, once.AnchorMax);
}

TEST_F(RatioAdaptersTest, AspectRatioFilterPicksByScaleClassAndKeepsRatioForZero) {
    struct Case {
        int w, h;
        float ipad, iphoneX, iphone8, ratio;
    } cases[] = {{1536, 2048, 0.8f, 0.4f, 0.6f, 0.8f},
                 {1080, 2400, 0.8f, 0.4f, 0.6f, 0.4f},
                 {1080, 1920, 0.8f, 0.4f, 0.6f, 0.6f},
                 {1080, 1920, 0.8f, 0.4f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        GameObject* go = MakeInactive("Fitted");
        auto* fitter = go->AddComponent<engine::AspectRatioFitter>();
        auto* filter = go->AddComponent<MultiAspectRatioFilter>();
        filter->ipad = c.ipad;
        filter->iphoneX = c.iphoneX;
        filter->iphone8 = c.iphone8;
        go->SetActive(true);
        filter->Apply();
        EXPECT_FLOAT_EQ(fitter->aspectRatio, c.ratio) << c.w << "x" << c.h;
    }
}

TEST_F(RatioAdaptersTest, ResponsiveSupportFitsNearTabletRatiosAndFillsOtherwise) {
    struct Case {
        int w, h;
        bool fitter;
    } cases[] = {{14990, 20000, true}, {1536, 2048, true}, {1400, 2000, false}};  // 0.7495, 0.75, 0.70
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        Screen::SetSize(c.w, c.h);
        GameObject* go = MakeInactive("Panel");
        Rect(go)->SetAnchors({0, 0}, {1, 1});
        // Margins of 5 on each side give the filling case something to remove; with offsets of 0
        // from the start the later check would prove nothing.
        Rect(go)->SetOffsetMin({5, 5});
        Rect(go)->SetOffsetMax({-5, -5});
        auto* fitter = go->AddComponent<engine::AspectRatioFitter>();
        go->AddComponent<ResponsiveSupport>();
        go->SetActive(true);
        Step();
        // A ratio of 0.7495 still counts as a tablet and keeps the fitter on. At 0.70 the fitter
        // is switched off and the panel is stretched over its parent.
        EXPECT_EQ(fitter->enabled(), c.fitter);
        if (!c.fitter) {
            EXPECT_EQ(Rect(go)->offsetMin(), (engine::Vector2{0, 0}));
            EXPECT_EQ(Rect(go)->offsetMax(), (engine::Vector2{0, 0}));
        }
    }
}

TEST_F(RatioAdaptersTest, WorldPositionsPerDeviceRatioAndVeryWideScreens) {
    // Written directly, without a detector or a screen size, because this adapter chooses by the
    // stored ratio.
    DetectDeviceRatio::DeviceRatio = DeviceRatio::IpadPro;
    GameObject* go = engine::GameObject::Create("World");
    go->SetActive(false);
    GameObject* content = engine::GameObject::Create("Content");
    auto* world = go->AddComponent<MultiRationPositionWorld>();
    world->content = content->transform();
    // The device ratio serves as an index: IpadPro picks the third entry. Three entries leave none
    // for Ipad, which must not read past the end.
    world->_positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    go->SetActive(true);
    Step();
    EXPECT_EQ(content->transform()->localPosition(), (engine::Vector3{2, 0, 0}));
    DetectDeviceRatio::DeviceRatio = DeviceRatio::Ipad;  // no entry: left as it is
    world->Apply();
    world->Apply();
    EXPECT_EQ(content->transform()->localPosition(), (engine::Vector3{2, 0, 0}));

    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1080, 1920, 1.0f}, {2560, 1080, 1.0f / ((2560.0f / 1080.0f) / 0.5625f)}};
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        GameObject* host = MakeInactive("Wide");
        auto* wide = host->AddComponent<SupportVeryWidthScreen>();
        wide->_content = Rect(host);
        host->SetActive(true);
        Step(2);
        EXPECT_NEAR(host->transform()->localScale().x, c.scale, 1e-5f);
    }
}

TEST_F(RatioAdaptersTest, TrackTargetsCentresAndNeverZoomsBelowTheMinimum) {
    GameObject* a = engine::GameObject::Create("A");
    GameObject* b = engine::GameObject::Create("B");
    a->transform()->SetPosition({0, 0, 0});
    b->transform()->SetPosition({10, 0, 0});
    GameObject* cam = engine::GameObject::Create("Camera");
    cam->SetActive(false);
    auto* camera = cam->AddComponent<engine::Camera>();
    auto* track = cam->AddComponent<TrackTargets>();
    track->targets = {a->transform(), b->transform()};
    cam->SetActive(true);
    // Expected straight after activation, since orthographicSize has an effect only on an
    // orthographic camera.
    EXPECT_TRUE(camera->orthographic);
    Step();
    // The centre of x = 0 and x = 10 is 5, and the camera stands at z = -10, in front of the
    // targets' plane.
    EXPECT_EQ(cam->transform()->position(), (engine::Vector3{5, 0, -10}));
    // However close together the targets are, the view size must not drop below 8.
    EXPECT_GE(camera->orthographicSize, 8.0f);
    // Nothing to frame: the camera stays where it is.
    track->targets.clear();
    // Moved by hand to a place that no framing would choose, so any write by the component would
    // be noticed.
    cam->transform()->SetPosition({1, 2, 3});
    Step();
    EXPECT_EQ(cam->transform()->position(), (engine::Vector3{1, 2, 3}));
}

}  // namespace
