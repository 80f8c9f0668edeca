/*
 * Builds the play scene's effects in code and hands them over in two ways. The pooled ones sit in
 * two tables of tag and builder, TapEntries and DynamicEntries; registration, the tag lists and
 * the pool items are derived from these tables, so a new row reaches them all. The fixed scene
 * effects and the lane overlays are built directly under a parent and wired into their manager.
 * The sprites, the shake controller and the tables are function-local statics, made on first use
 * and shared from then on.
 */
#include "gameplay/effects/EffectTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/PoolName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "gameplay/effects/BaseEffect.h"
#include "gameplay/effects/EffectName.h"
#include "gameplay/effects/HoldNoteTapFailEffectTween.h"
#include "gameplay/effects/LaneColorEffect.h"
#include "gameplay/effects/LaneColorEffects.h"
#include "gameplay/effects/NoteTapEffectTween.h"
#include "gameplay/effects/NoteTapFailEffectTween.h"
#include "gameplay/effects/StaticEffect.h"
#include "gameplay/effects/StaticEffectManager.h"
#include "gameplay/effects/SwipeNoteTapEffectTween.h"
#include "gameplay/play/ActionPlaySettings.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Effects draw above the notes and the lanes.
constexpr int EFFECT_SORTING_ORDER = 20;
// Lower than the effects' order, so a flash or burst stays visible over a lit lane.
constexpr int OVERLAY_SORTING_ORDER = 5;
// Used both as the distance between lane centres and as the width of an overlay, so neighbouring
// overlays meet without a gap.
constexpr float LANE_SPACING = 1.1f;

// Tints for white art: the sprites below carry shape and alpha only, so the renderer's colour
// decides what is seen.
const Color TAP_COLOR = Color::FromBytes(255, 244, 214);
const Color SWIPE_COLOR = Color::FromBytes(150, 230, 255);
const Color HOLD_COLOR = Color::FromBytes(190, 255, 200);
const Color STAGE_COLOR = Color::FromBytes(255, 210, 110);
const Color FAIL_COLOR = Color::FromBytes(255, 70, 80);

// The effects' art makes its pixels when first drawn or read (Texture::Generate): a run that
// draws nothing never makes them.

// A white disc whose alpha falls off from the centre: flashes and particles.
engine::SpritePtr GlowSprite() {
    static engine::SpritePtr sprite = [] {
        constexpr int N = 64;
        auto paint = [](std::vector<engine::Color32>& pixels) {
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    // Pixel centres are mapped to -1..1 on both axes, so d is 0 in the middle, 1
                    // at the edge of the disc and above 1 in the corners.
                    const float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    // The clamp is needed for the corners: there 1 - d is negative, and squaring
                    // it unclamped would light them up again.
                    const float a = engine::Mathf::Clamp01(1.0f - d);
                    // Squaring makes the falloff steeper than a straight line: half way out a is
                    // 0.5 and the alpha about 64, not 128.
                    pixels[y * N + x] = {255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255))};
                }
        };
        return engine::Sprite::Create(engine::Texture::Generate(N, N, paint, "effect-glow"), {}, {0.5f, 0.5f}, 64);
    }();
    return sprite;
}

// A white rounded-off square: the body of the fail effect and the lane overlays.
engine::SpritePtr PlateSprite() {
    static engine::SpritePtr sprite = [] {
        constexpr int N = 32;
        auto paint = [](std::vector<engine::Color32>& pixels) {
            std::fill(pixels.begin(), pixels.end(), engine::Color32{255, 255, 255, 255});
            for (int i = 0; i < N; ++i) {
                // Only the outermost ring of pixels is dimmed, here the first and last row and
                // below the first and last column. Corners are written twice with the same value.
                pixels[i] = pixels[(N - 1) * N + i] = {255, 255, 255, 160};
                pixels[i * N] = pixels[i * N + N - 1] = {255, 255, 255, 160};
            }
        };
        return engine::Sprite::Create(engine::Texture::Generate(N, N, paint, "effect-plate"), {}, {0.5f, 0.5f}, 32);
    }();
    return sprite;
}

// A chevron pointing up: the flying arrow of a swipe effect.
engine::SpritePtr ArrowSprite() {
    static engine::SpritePtr sprite = [] {
        constexpr int N = 48;
        auto paint = [](std::vector<engine::Color32>& pixels) {
            std::fill(pixels.begin(), pixels.end(), engine::Color32{255, 255, 255, 0});
            for (int y = 0; y < N; ++y)
                for (int x = 0; x < N; ++x) {
                    // Rows from the top: the tip at the top centre, arms spreading downwards.
                    const float half = std::fabs(x + 0.5f - N / 2.0f);
                    // The outer edge moves out half a pixel per row and the band behind it is 7
                    // pixels deep. Row 1 has arm 0.5 and lights just the two middle pixels; row 47
                    // has arm 23.5 and lights half = 16.5 to 23.5, which is x 0 to 7 and 40 to 47,
                    // so the arms end at the texture's sides.
                    const float arm = y * 0.5f;
                    if (half <= arm && half >= arm - 7.0f) pixels[y * N + x] = {255, 255, 255, 255};
                }
        };
        return engine::Sprite::Create(engine::Texture::Generate(N, N, paint, "effect-arrow"), {}, {0.5f, 0.5f}, 48);
    }();
    return sprite;
}

// Puts the renderer on a child object of its own, so that it can be moved or turned without
// touching the parent. Sprites start in sliced mode with an explicit size; a caller that wants
// another mode changes it on the returned renderer, as the swipe arrow does.
engine::SpriteRenderer* AddSprite(Transform* parent, const std::string& name, const engine::SpritePtr& sprite,
                                  Color color, engine::Vector2 size, int order = EFFECT_SORTING_ORDER) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->drawMode = engine::SpriteDrawMode::Sliced;
    r->SetSize(size);
    r->color = color;
    r->sortingOrder = order;
    return r;
}

// Gives all its particles in one burst at time 0: the steady rate is 0 and the system does not
// loop. It does not play on awake either, so an effect has to start it. The particles sort one
// step above the effect sprites.
engine::ParticleSystem* AddBurst(GameObject* go, Color color, int count, float size, float speed, float lifetime) {
    auto* p = go->AddComponent<engine::ParticleSystem>();
    p->loop = false;
    p->playOnAwake = false;
    p->duration = lifetime;
    p->startLifetime = lifetime;
    p->startSpeed = speed;
    p->startSize = size;
    p->startColor = color;
    p->rateOverTime = 0.0f;
    p->coneAngle = 180.0f;
    p->bursts = {{0.0f, count}};
    p->sprite = GlowSprite();
    p->sortingOrder = EFFECT_SORTING_ORDER + 1;
    return p;
}

// The sideways shake of a fail effect's holder.
engine::AnimatorControllerPtr FailShakeController() {
    static engine::AnimatorControllerPtr controller = [] {
        auto clip = engine::AnimationClip::Create("fail-shake", 0.3f);
        // The path is the name of the child that BuildFail creates under the animator's object.
        // Renaming one without the other leaves the curve with nothing to move. The last key
        // returns to 0, so the body ends centred.
        clip->SetCurve("AnimHolder", engine::AnimatedProperty::LocalPositionX,
                       {{0.0f, 0.0f}, {0.05f, -0.08f}, {0.1f, 0.08f}, {0.15f, -0.05f}, {0.2f, 0.05f}, {0.3f, 0.0f}});
        auto c = engine::AnimatorController::Create();
        c->AddState("fail-shake", clip);
        return c;
    }();
    return controller;
}

// The times are shares of the duration, which together take 0.85 of it: for 0.4 seconds the living
// time is 0.1 and the fade-out 0.24, leaving 0.06 to spare.
GameObject* BuildTapFlash(Transform* parent, const std::string& tag, Color color, float size, float duration) {
    GameObject* go = GameObject::Create(tag, parent);
    auto* effect = go->AddComponent<NoteTapEffectTween>();
    effect->_duration = duration;
    effect->_livingTime = duration * 0.25f;
    effect->_fadeoutTime = duration * 0.6f;
    effect->_spriteRenderer = AddSprite(go->transform(), "Flash", GlowSprite(), color, {size, size});
    return go;
}

// The distance and the angle describe the same direction in two forms and must agree: the distance
// is a vector on the lane plane, the angle turns the upward chevron about z, with positive values
// turning it to the left.
GameObject* BuildSwipeFlash(Transform* parent, const std::string& tag, Vector3 arrowDistance, float arrowAngle) {
    GameObject* go = GameObject::Create(tag, parent);
    auto* effect = go->AddComponent<SwipeNoteTapEffectTween>();
    effect->_duration = 0.5f;
    effect->_livingTime = 0.1f;
    effect->_fadeoutTime = 0.25f;
    effect->_arrowMoveDistance = arrowDistance;
    effect->_arrowMovingTime = 0.3f;
    effect->_noteSpriteRenderer = AddSprite(go->transform(), "Flash", GlowSprite(), SWIPE_COLOR, {1.4f, 1.4f});
    // The holder is what the effect gets to move, while the turn is set on the arrow below it.
    // Keeping them apart leaves the holder's own rotation at zero.
    GameObject* holder = GameObject::Create("ArrowHolder", go->transform());
    effect->_arrowSpriteHolder = holder->transform();
    engine::SpriteRenderer* arrow =
        AddSprite(holder->transform(), "Arrow", ArrowSprite(), Color::white(), {0.6f, 0.6f});
    arrow->drawMode = engine::SpriteDrawMode::Simple;
    arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, arrowAngle});
    effect->_arrowSpriteRenderer = arrow;
    return go;
}

// TFail can be any effect component with the fields set here; the two fail tweens share no base
// that declares them, hence a template.
template <typename TFail>
GameObject* BuildFail(Transform* parent, const std::string& tag, engine::Vector2 size) {
    GameObject* go = GameObject::Create(tag, parent);
    auto* effect = go->AddComponent<TFail>();
    effect->_duration = 0.6f;
    effect->_durationMini = 0.1f;
    // The shake moves this holder, not the root, so it does not disturb the position at which the
    // effect was placed.
    GameObject* holder = GameObject::Create("AnimHolder", go->transform());
    effect->_animHolder = holder->transform();
    effect->_spriteRenderer = AddSprite(holder->transform(), "Body", PlateSprite(), FAIL_COLOR, size);
    auto* anim = go->AddComponent<engine::Animator>();
    anim->SetController(FailShakeController());
    // Off until a run asks for the clip; a fail that blinks instead must not be shaken as well.
    anim->SetEnabled(false);
    effect->_anim = anim;
    return go;
}

// Returns the component rather than its object, so that BuildStaticEffects can store it with its
// exact type.
template <typename TEffect = BaseEffect>
TEffect* BuildParticleEffect(Transform* parent, const std::string& name, Color color, int count, float size,
                             float speed, float duration) {
    GameObject* go = GameObject::Create(name, parent);
    auto* effect = go->AddComponent<TEffect>();
    effect->_duration = duration;
    // Particles live for 0.8 of the effect's duration, so a burst released at the start is gone
    // before the effect ends: a duration of 0.5 gives particles of 0.4 seconds.
    effect->_particle = AddBurst(go, color, count, size, speed, duration * 0.8f);
    return effect;
}

// The tag serves as the template's name and as the pool's tag. The builder makes a new object
// under the given parent on each call.
struct TemplateEntry {
    std::string tag;
    std::function<GameObject*(Transform*)> build;
};

// The table is filled on the first call and constant afterwards. The helpers hold e by reference
// and are used only while it is being filled; the stored builders copy their values instead. Of a
// tag they copy only the pointer, so it must point to text that lives as long as the program.
const std::vector<TemplateEntry>& TapEntries() {
    static const std::vector<TemplateEntry> entries = [] {
        std::vector<TemplateEntry> e;
        auto flash = [&e](const char* tag, Color color, float size) {
            e.push_back({tag, [tag, color, size](Transform* p) { return BuildTapFlash(p, tag, color, size, 0.4f); }});
        };
        auto swipe = [&e](const char* tag, Vector3 distance, float angle) {
            e.push_back(
                {tag, [tag, distance, angle](Transform* p) { return BuildSwipeFlash(p, tag, distance, angle); }});
        };
        auto fail = [&e](const char* tag, engine::Vector2 size) {
            e.push_back({tag, [tag, size](Transform* p) { return BuildFail<NoteTapFailEffectTween>(p, tag, size); }});
        };
        flash(PoolName::StandardNoteTouch, TAP_COLOR, 1.6f);
        flash(PoolName::MiniNoteTouch, TAP_COLOR, 1.0f);
        flash(PoolName::StageNoteTouch, STAGE_COLOR, 2.2f);
        flash(PoolName::HoldNoteTouch, HOLD_COLOR, 1.8f);
        // Arrows fly along the lane for up and down (x is 0), sideways for the rest.
        swipe(PoolName::SwipeTopNoteTouch, {0.0f, 0.0f, 1.2f}, 0.0f);
        // The angle follows the arrow counted from straight up: 180 for down, 90 for left, -90 for
        // right. Diagonals use 0.7 on both axes, a path of about 0.99, close to the 0.9 of the
        // sideways arrows.
        swipe(PoolName::SwipeBottomNoteTouch, {0.0f, 0.0f, -1.2f}, 180.0f);
        swipe(PoolName::SwipeLeftNoteTouch, {-0.9f, 0.0f, 0.0f}, 90.0f);
        swipe(PoolName::SwipeRightNoteTouch, {0.9f, 0.0f, 0.0f}, -90.0f);
        swipe(PoolName::SwipeLeftTopNoteTouch, {-0.7f, 0.0f, 0.7f}, 45.0f);
        swipe(PoolName::SwipeRightTopNoteTouch, {0.7f, 0.0f, 0.7f}, -45.0f);
        swipe(PoolName::SwipeLeftBottomNoteTouch, {-0.7f, 0.0f, -0.7f}, 135.0f);
        swipe(PoolName::SwipeRightBottomNoteTouch, {0.7f, 0.0f, -0.7f}, -135.0f);
        for (const char* tag : {PoolName::StandardNoteTouchFail, PoolName::StageNoteTouchFail, PoolName::SwipeTopFail,
                                PoolName::SwipeBottomFail, PoolName::SwipeLeftFail, PoolName::SwipeRightFail,
                                PoolName::SwipeLeftTopNoteTouchFail, PoolName::SwipeRightTopNoteTouchFail,
                                PoolName::SwipeLeftBottomNoteTouchFail, PoolName::SwipeRightBottomNoteTouchFail})
            fail(tag, {1.0f, 0.5f});
        fail(PoolName::MiniNoteTouchFail, {0.7f, 0.35f});
        // Hold fails need their own component because their Run stretches the body. Of the size
        // given here the width of 1.0 stays, while the height of 0.5 is replaced by the held
        // length on each run.
        for (const char* tag : {PoolName::HoldNoteTouchFail, PoolName::HoldNoteTouchMiss})
            e.push_back({tag, [tag](Transform* p) {
                             return BuildFail<HoldNoteTapFailEffectTween>(p, tag, engine::Vector2{1.0f, 0.5f});
                         }});
        return e;
    }();
    return entries;
}

// The pooled bursts, keyed by effect id. The object is named with a prefix, such as "Effect-101",
// but the entry's tag stays the bare id "101", which is what a lookup must use.
const std::vector<TemplateEntry>& DynamicEntries() {
    static const std::vector<TemplateEntry> entries = [] {
        std::vector<TemplateEntry> e;
        auto burst = [&e](const char* id, Color color, int count, float size, float speed, float duration) {
            e.push_back({id, [=](Transform* p) {
                             return BuildParticleEffect(p, std::string("Effect-") + id, color, count, size, speed,
                                                        duration)
                                 ->gameObject();
                         }});
        };
        burst(EffectName::EndStageEffect, STAGE_COLOR, 36, 0.35f, 4.0f, 0.9f);
        burst(EffectName::NoteTapEffect, TAP_COLOR, 12, 0.25f, 2.5f, 0.5f);
        burst(EffectName::NoteMiniEffect, TAP_COLOR, 10, 0.2f, 2.0f, 0.5f);
        // Few, large and nearly still: in their 0.32 seconds these particles move only 0.16 units,
        // so they read as one flash rather than as a spray.
        burst(EffectName::FlashEffect, Color::white(), 6, 0.9f, 0.5f, 0.4f);
        burst(EffectName::StarLightEffect, Color::FromBytes(255, 250, 190), 16, 0.25f, 3.0f, 0.7f);
        burst(EffectName::StarBigLightEffect, Color::FromBytes(255, 250, 190), 28, 0.4f, 4.0f, 0.9f);
        return e;
    }();
    return entries;
}

// Keeps the table's order, so the pool items come out in that order too.
std::vector<std::string> TagsOf(const std::vector<TemplateEntry>& entries) {
    std::vector<std::string> tags;
    for (const auto& entry : entries) tags.push_back(entry.tag);
    return tags;
}

}  // namespace

// The check makes repeated calls harmless and also means that a template already registered under
// a tag is kept, not replaced.
void EffectTemplates::RegisterEffectTemplates() {
    for (const auto* entries : {&TapEntries(), &DynamicEntries()})
        for (const TemplateEntry& entry : *entries)
            if (!engine::Templates::Has(entry.tag)) engine::Templates::Register(entry.tag, entry.build);
}

// Returns a reference to a list made once, so callers may hold on to it.
const std::vector<std::string>& EffectTemplates::NoteTapEffectTags() {
    static const std::vector<std::string> tags = TagsOf(TapEntries());
    return tags;
}

const std::vector<std::string>& EffectTemplates::DynamicEffectTags() {
    static const std::vector<std::string> tags = TagsOf(DynamicEntries());
    return tags;
}

// Appends to the list and leaves what is already in it. The items only name their templates, so
// RegisterEffectTemplates must have run by the time a pool makes its objects.
void EffectTemplates::AddNoteTapEffectPoolItems(std::vector<ObjectPoolItem>& items, int amount) {
    for (const std::string& tag : NoteTapEffectTags()) items.push_back({{tag}, amount, true, tag, {}});
}

void EffectTemplates::AddDynamicEffectPoolItems(std::vector<ObjectPoolItem>& items, int amount) {
    for (const std::string& tag : DynamicEffectTags()) items.push_back({{tag}, amount, true, tag, {}});
}

// One table row describes one effect, including the manager member that receives it. The member
// pointer keeps the wiring beside the data, so adding an effect means adding the member and a row.
void EffectTemplates::BuildStaticEffects(StaticEffectManager& manager, Transform* parent) {
    struct Place {
        engine::WeakRef<StaticEffect> StaticEffectManager::*field;
        const char* name;
        Vector3 position;
        Color color;
        int count;
        float size;
        float speed;
    };
    const Color light = Color::FromBytes(200, 235, 255), ring = Color::FromBytes(255, 220, 140);
    const Place places[] = {
        {&StaticEffectManager::swipeUp_lightUp, "swipeUp_lightUp", {0, 0.5f, 6}, light, 30, 0.3f, 6},
        {&StaticEffectManager::swipeDown_lightDown, "swipeDown_lightDown", {0, 0.5f, 1}, light, 30, 0.3f, 6},
        {&StaticEffectManager::swipeRight_lightRight, "swipeRight_lightRight", {2.2f, 0.5f, 3}, light, 30, 0.3f, 6},
        {&StaticEffectManager::swipeLeft_lightRight, "swipeLeft_lightRight", {-2.2f, 0.5f, 3}, light, 30, 0.3f, 6},
        {&StaticEffectManager::hold_manyRingsLeft, "hold_manyRingsLeft", {-1.1f, 0.5f, 2}, ring, 40, 0.3f, 3},
        {&StaticEffectManager::hold_manyRingsRight, "hold_manyRingsRight", {1.1f, 0.5f, 2}, ring, 40, 0.3f, 3},
        {&StaticEffectManager::hold_3waves_center, "hold_3waves_center", {0, 0.5f, 2}, ring, 45, 0.35f, 3.5f},
        {&StaticEffectManager::hold_manyRingsLight2_center,
         "hold_manyRingsLight2_center",
         {0, 0.5f, 2.5f},
         ring,
         40,
         0.3f,
         4},
        {&StaticEffectManager::hold_manyRingsLight1_center,
         "hold_manyRingsLight1_center",
         {0, 0.5f, 2.5f},
         light,
         40,
         0.3f,
         4},
        {&StaticEffectManager::hold_fullRingsCenter, "hold_fullRingsCenter", {0, 0.5f, 2}, ring, 60, 0.35f, 5},
        {&StaticEffectManager::normal_center, "normal_center", {0, 0.5f, 3}, light, 40, 0.35f, 5},
        {&StaticEffectManager::finish_aRing_center, "finish_aRing_center", {0, 0.5f, 3}, ring, 50, 0.3f, 6},
        {&StaticEffectManager::finish_manyRings_center, "finish_manyRings_center", {0, 0.5f, 3}, ring, 70, 0.35f, 7},
        {&StaticEffectManager::double_right, "double_right", {1.65f, 0.5f, 2}, light, 35, 0.3f, 4},
        {&StaticEffectManager::double_left, "double_left", {-1.65f, 0.5f, 2}, light, 35, 0.3f, 4},
        {&StaticEffectManager::double_2Lights_2sides, "double_2Lights_2sides", {0, 0.5f, 2}, light, 50, 0.3f, 6},
    };
    // The duration is 1 second for all, so their particles live 0.8 seconds; at speed 6 they
    // travel about 4.8 units.
    for (const Place& place : places) {
        auto* effect = BuildParticleEffect<StaticEffect>(parent, place.name, place.color, place.count, place.size,
                                                         place.speed, 1.0f);
        GameObject* go = effect->gameObject();
        go->transform()->SetLocalPosition(place.position);
        // Set after building, so the effect stays hidden until it is activated. The manager's
        // reference is weak: the object is kept by the scene, not by the manager.
        go->SetActive(false);
        manager.*(place.field) = effect;
    }
}

void EffectTemplates::BuildLaneOverlays(LaneColorEffects& effects, Transform* parent,
                                        std::shared_ptr<const ActionPlaySettings> settings) {
    // Starts from an empty list because the position in it is the lane number that
    // LaneColorEffects looks up.
    effects._laneColorEffects.clear();
    for (int lane = 0; lane < 3; ++lane) {
        GameObject* go = GameObject::Create("LaneOverlay-" + std::to_string(lane), parent);
        auto* overlay = go->AddComponent<LaneColorEffect>();
        // Stored as well as applied: Run returns the overlay to this point, and finger moves are
        // measured from it. Lane 0 gives x = -1.1; the 0.01 lifts the overlay just off the lane
        // plane.
        overlay->_originPosition = {(lane - 1) * LANE_SPACING, 0.01f, 4.0f};
        go->transform()->SetLocalPosition(overlay->_originPosition);
        // Flat on the lane plane, stretching from behind the perfect line into the distance.
        go->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        // Clear at first, so a lane shows nothing until a tap colours it. The length of 10 around
        // z = 4 covers z from -1 to 9.
        engine::SpriteRenderer* sprite = AddSprite(go->transform(), "Sprite", PlateSprite(), Color::clear(),
                                                   {LANE_SPACING, 10.0f}, OVERLAY_SORTING_ORDER);
        overlay->_spriteColor = sprite;
        overlay->_actionPlaySettings = settings;
        effects._laneColorEffects.push_back(overlay);
    }
}
