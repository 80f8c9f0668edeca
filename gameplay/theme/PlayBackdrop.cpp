#include "gameplay/theme/PlayBackdrop.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "gameplay/theme/BgTheme_View.h"
#include "gameplay/theme/StageEffectBase.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// The size of the theme sprites in world units (their pixels at 100 per unit).
constexpr float SKY_W = 0.64f, SKY_H = 1.28f;
constexpr float FOG_W = 0.64f, FOG_H = 0.32f;
constexpr float ZONE_W = 0.64f, ZONE_H = 0.16f;
constexpr float LINE_W = 0.64f, LINE_H = 0.04f;
constexpr float BAND_W = 1.28f, BAND_H = 0.32f;

// Where the far end of the lanes meets the sky.
constexpr float HORIZON_Z = 40.0f;
// The lanes' width with their margins, and the depth of the perfect zone.
constexpr float FIELD_W = 3.6f, ZONE_DEPTH = 0.8f;

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

engine::SpriteRenderer* Slot(BgTheme_View* view, int stage, BgTheme_ElementID id, engine::Transform* parent,
                             const Pose& pose, int order, bool enabled) {
    GameObject* go =
        GameObject::Create("BgTheme_" + std::to_string(stage) + "_" + std::to_string(static_cast<int>(id)), parent);
    go->transform()->SetPosition(pose.position);
    go->transform()->SetRotation(pose.rotation);
    go->transform()->SetLocalScale(pose.scale);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = order;
    renderer->SetEnabled(enabled);
    auto* element = go->AddComponent<BgTheme_ElementView>();
    element->_elementID = id;
    element->_spriteRenderer = renderer;
    view->_elements[static_cast<size_t>(stage)].push_back(element);
    return renderer;
}

}  // namespace

PlayBackdropParts PlayBackdrop::Build(engine::Transform* field, const engine::Camera* camera) {
    PlayBackdropParts parts;
    const engine::Transform* eye = camera ? camera->transform() : nullptr;
    const Vector3 eyePos = eye ? eye->position() : Vector3{0, 4, -4.6f};
    const Quaternion facing = eye ? eye->rotation() : Quaternion::Euler(30, 0, 0);
    const Vector3 forward = facing * Vector3::forward(), up = facing * Vector3::up();
    const float fov = camera ? camera->fieldOfView : 62.0f;
    // On a screen taller than the camera's narrowest aspect the view is taller too.
    const float halfTan =
        camera ? camera->HalfFieldOfViewTanFor(camera->aspect()) : std::tan(fov * 0.5f * 3.14159265f / 180.0f);

    GameObject* root = GameObject::Create("BgTheme", field);
    auto* view = root->AddComponent<BgTheme_View>();
    parts.bgThemeView = view;

    // The sky fills the view far behind everything; the score band sits in it under the
    // score, near the top edge.
    constexpr float SKY_DISTANCE = 60.0f;
    const float skyH = 2.0f * SKY_DISTANCE * halfTan * 1.05f;
    const Pose sky{eyePos + forward * SKY_DISTANCE, facing, {skyH * 2.4f / SKY_W, skyH / SKY_H, 1}};
    constexpr float BAND_DISTANCE = 58.0f;
    const Pose band{eyePos + forward * BAND_DISTANCE + up * (BAND_DISTANCE * halfTan * 0.86f),
                    facing,
                    {BAND_DISTANCE * halfTan * 0.75f / BAND_W, BAND_DISTANCE * halfTan * 0.2f / BAND_H, 1}};
    // The fog stands at the horizon, facing the camera.
    const Pose fog{{0, 0.6f, HORIZON_Z}, facing, {10.0f / FOG_W, 2.6f / FOG_H, 1}};
    // The perfect zone and line lie on the lanes around the perfect line.
    const Quaternion flat = Quaternion::Euler(90, 0, 0);
    const Pose zone{{0, 0.005f, 0}, flat, {FIELD_W / ZONE_W, ZONE_DEPTH / ZONE_H, 1}};
    const Pose line{{0, 0.01f, 0}, flat, {FIELD_W / LINE_W, 0.1f / LINE_H, 1}};

    GameObject* setsObject = GameObject::Create("StageSets", root->transform());
    auto* sets = setsObject->AddComponent<StageEffect_ToggleSprites>();
    GameObject* zoneObject = GameObject::Create("PerfectZone", root->transform());
    auto* perfectZone = zoneObject->AddComponent<StageEffect_PerfectZone>();
    SpriteRendererSet* stageSets[5] = {&sets->_stageIntro, &sets->_stage2, &sets->_stage3, &sets->_stage4,
                                       &sets->_stageCompleted};
    SpriteRendererSet* zoneSets[5] = {&perfectZone->_stageIntro, &perfectZone->_stage2, &perfectZone->_stage3,
                                      &perfectZone->_stage4, &perfectZone->_stageCompleted};
    for (int stage = 0; stage < BgTheme_View::STAGES; ++stage) {
        // Only the intro set shows before the first stage change; the effect fades the others in.
        const bool shown = stage == 0;
        SpriteRendererSet& set = *stageSets[stage];
        set.push_back(
            Slot(view, stage, BgTheme_ElementID::Background_012, setsObject->transform(), sky, ORDER_SKY, shown));
        set.push_back(Slot(view, stage, BgTheme_ElementID::Score_Background_012, setsObject->transform(), band,
                           ORDER_SCORE_BAND, shown));
        set.push_back(Slot(view, stage, BgTheme_ElementID::Fog_012, setsObject->transform(), fog, ORDER_FOG, shown));
        SpriteRendererSet& own = *zoneSets[stage];
        own.push_back(
            Slot(view, stage, BgTheme_ElementID::Perfect_Zone_3, zoneObject->transform(), zone, ORDER_ZONE, false));
        own.push_back(
            Slot(view, stage, BgTheme_ElementID::Perfect_Line_3, zoneObject->transform(), line, ORDER_LINE, false));
    }
    // The shared perfect zone of the phases up to Phase_2, in the first stage's theme.
    perfectZone->_phase012.push_back(
        Slot(view, 0, BgTheme_ElementID::Perfect_Zone_012, zoneObject->transform(), zone, ORDER_ZONE, true));
    perfectZone->_phase012.push_back(
        Slot(view, 0, BgTheme_ElementID::Perfect_Line_012, zoneObject->transform(), line, ORDER_LINE, true));
    parts.stageSets = sets;
    parts.perfectZone = perfectZone;

    // The pattern: tiles over the sky, just in front of it.
    GameObject* patternObject = GameObject::Create("Pattern", root->transform());
    constexpr float PATTERN_DISTANCE = 59.5f;
    constexpr float PATTERN_SCALE = 12.0f;
    patternObject->transform()->SetPosition(eyePos + forward * PATTERN_DISTANCE);
    patternObject->transform()->SetRotation(facing);
    patternObject->transform()->SetLocalScale({PATTERN_SCALE, PATTERN_SCALE, 1});
    auto* patternRenderer = patternObject->AddComponent<engine::SpriteRenderer>();
    patternRenderer->sortingOrder = ORDER_PATTERN;
    patternRenderer->drawMode = engine::SpriteDrawMode::Tiled;
    const float patternH = 2.0f * PATTERN_DISTANCE * halfTan * 1.05f;
    patternRenderer->SetSize({patternH * 2.4f / PATTERN_SCALE, patternH / PATTERN_SCALE});
    // Clear until the stage tints it.
    patternRenderer->color = engine::Color(1, 1, 1, 0);
    auto* pattern = patternObject->AddComponent<StageEffect_Pattern>();
    pattern->_renderer = patternRenderer;
    view->_pattern = pattern;
    parts.pattern = pattern;

    // The spectrum bars along the horizon. They move every frame, so they stay out of the
    // cached field.
    GameObject* spectrumObject = GameObject::Create("Spectrum");
    spectrumObject->transform()->SetPosition({0, 0.2f, HORIZON_Z - 0.5f});
    spectrumObject->transform()->SetRotation(facing);
    constexpr float BAR_UNIT = 0.04f;  // the bar sprite: 4 pixels
    spectrumObject->transform()->SetLocalScale({1, 0.9f / BAR_UNIT, 1});
    spectrumObject->AddComponent<SpectrumKernel>();
    auto* vis = spectrumObject->AddComponent<SpectrumVis>();
    vis->isSprite = true;
    vis->sizePower = 40.0f;
    vis->sizePowerMin = 0.15f;
    vis->sizePowerMax = 2.0f;
    vis->stretchAxis = SpectrumVis::axisStrech::dy;
    auto barSprite =
        engine::Sprite::Create(engine::Texture::Create(4, 4, {255, 255, 255, 255}, "spectrum-bar"), {}, {0.5f, 0.0f});
    constexpr float SPAN = 12.0f;
    for (int i = 0; i < SPECTRUM_BARS; ++i) {
        GameObject* bar = GameObject::Create("Bar" + std::to_string(i), spectrumObject->transform());
        bar->transform()->SetLocalPosition(
            {-SPAN * 0.5f + SPAN * (static_cast<float>(i) + 0.5f) / SPECTRUM_BARS, 0, 0});
        bar->transform()->SetLocalScale({SPAN / SPECTRUM_BARS * 0.6f / BAR_UNIT, vis->sizePowerMin, 1});
        auto* renderer = bar->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(barSprite);
        renderer->sortingOrder = ORDER_SPECTRUM;
        vis->cubes.push_back(bar->transform());
    }
    vis->CacheBars();
    auto* stageSpectrum = spectrumObject->AddComponent<StageEffect_Spectrum>();
    stageSpectrum->_spectrumVis = vis;
    parts.spectrum = vis;
    parts.stageSpectrum = stageSpectrum;
    return parts;
}
