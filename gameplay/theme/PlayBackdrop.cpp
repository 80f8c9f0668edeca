#include "gameplay/theme/PlayBackdrop.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "gameplay/theme/BgTheme_View.h"
#include "gameplay/theme/PhaseEffectBase.h"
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

    // The lane edges: thin lines along the lanes to the horizon, in the colour of the stage.
    auto whiteSprite =
        engine::Sprite::Create(engine::Texture::Create(4, 4, {255, 255, 255, 255}, "backdrop-white"), {}, {0.5f, 0.5f});
    constexpr float PIXEL4 = 0.04f;  // the white sprite: 4 pixels
    constexpr float EDGE_NEAR_Z = -1.5f;
    GameObject* edgesObject = GameObject::Create("LaneEdges", root->transform());
    auto* edges = edgesObject->AddComponent<StageEffect_ChangeSpriteColors>();
    edges->_stageBegin = engine::Color(1, 1, 1, 0.25f);
    edges->_stage2 = engine::Color(0.45f, 0.85f, 1, 0.45f);
    edges->_stage3 = engine::Color(0.85f, 0.5f, 1, 0.5f);
    edges->_stage4 = engine::Color(1, 0.8f, 0.35f, 0.55f);
    edges->_stageCompleted = engine::Color(1, 1, 1, 0.7f);
    for (int i = 0; i <= LANES; ++i) {
        const float x = (static_cast<float>(i) - LANES * 0.5f) * LANE_WIDTH;
        GameObject* edge = GameObject::Create("Edge" + std::to_string(i), edgesObject->transform());
        edge->transform()->SetPosition({x, 0.008f, (EDGE_NEAR_Z + HORIZON_Z) * 0.5f});
        edge->transform()->SetRotation(flat);
        edge->transform()->SetLocalScale({0.03f / PIXEL4, (HORIZON_Z - EDGE_NEAR_Z) / PIXEL4, 1});
        auto* renderer = edge->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(whiteSprite);
        renderer->sortingOrder = ORDER_EDGE;
        renderer->color = edges->_stageBegin;
        edges->_renderers.push_back(renderer);
    }
    parts.laneEdges = edges;

    // The glow over the perfect line: faint at the start of a streak, bright at its top phase.
    GameObject* glowObject = GameObject::Create("PerfectGlow", root->transform());
    glowObject->transform()->SetPosition({0, 0.012f, 0});
    glowObject->transform()->SetRotation(flat);
    glowObject->transform()->SetLocalScale({FIELD_W / PIXEL4, 0.3f / PIXEL4, 1});
    auto* glowRenderer = glowObject->AddComponent<engine::SpriteRenderer>();
    glowRenderer->SetSprite(whiteSprite);
    glowRenderer->sortingOrder = ORDER_GLOW;
    auto* glow = glowObject->AddComponent<PhaseEffect_ChangeSpriteColors>();
    glow->_phaseBegin = engine::Color(1, 1, 1, 0.04f);
    glow->_phase1 = engine::Color(1, 1, 1, 0.1f);
    glow->_phase2 = engine::Color(1, 1, 1, 0.18f);
    glow->_phase3 = engine::Color(1, 0.95f, 0.8f, 0.3f);
    glowRenderer->color = glow->_phaseBegin;
    glow->_renderers.push_back(glowRenderer);
    parts.perfectGlow = glow;

    // The lane particles drift from far down each lane towards the player; they move every
    // frame, so they stay out of the cached field.
    GameObject* particlesObject = GameObject::Create("LaneParticles");
    auto* laneParticles = particlesObject->AddComponent<StageEffect_LaneParticle>();
    for (int lane = 0; lane < LANES; ++lane) {
        GameObject* emitter = GameObject::Create("Lane" + std::to_string(lane), particlesObject->transform());
        emitter->transform()->SetPosition(
            {(static_cast<float>(lane) - (LANES - 1) * 0.5f) * LANE_WIDTH, 0.08f, HORIZON_Z * 0.6f});
        // Facing the player: the particles fly along the emitter's forward.
        emitter->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
        auto* ps = emitter->AddComponent<engine::ParticleSystem>();
        ps->loop = true;
        ps->playOnAwake = false;
        ps->startLifetime = 3.5f;
        ps->startSpeed = 7.0f;
        ps->startSize = 0.06f;
        ps->coneAngle = 4.0f;
        ps->rateOverTime = 3.0f;
        ps->maxParticles = 32;
        ps->randomSeed = static_cast<uint32_t>(lane + 1);
        ps->sortingOrder = ORDER_PARTICLES;
        laneParticles->_particles.push_back(ps);
    }
    parts.laneParticles = laneParticles;
    return parts;
}
