#pragma once
// Developer components that ordinary play does not reach: a box-collider fitter, a material
// collector, the sample dialog openers, and three holders with nothing to do in this build.
#include <functional>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

// A box in its object's local space, fitted by BoundingBoxRenderer.
class BoxCollider : public engine::Component {
public:
    engine::Vector3 center{};
    engine::Vector3 size{1, 1, 1};
};

// Fits its object's box collider around every renderer of the object and its children
// (sprites and meshes) when the object starts, and logs the box.
class BoundingBoxRenderer : public engine::Component {
public:
    engine::WeakRef<BoxCollider> boxcoll;
    // The box around the renderers, its centre relative to the object's position.
    engine::Bounds CalculateLocalBounds();

protected:
    void Start() override;
};

// Gathers the distinct shared materials of every renderer in the loaded scenes.
class DevGetAllMaterialsInScene : public engine::Component {
public:
    std::set<const engine::Material*> CollectMaterialsInScene() const;
};

// Opens dialogs with sample data, for trying them by hand; nothing calls it in this build.
// The result and rating dialogs take records of the screens layer, which fills the two
// openers below at start-up (until then those two log and do nothing).
class DebugKeyDown : public engine::Component {
public:
    // Opens the result dialog with the sample result (first available song, all songs as
    // recommendations) and the rating dialog with a callback that ignores its answer.
    static inline std::function<void()> openSampleResult;
    static inline std::function<void()> openSampleRating;

    void ShowDialogResult();
    void ShowDialogReconnecting();
    void ShowMessageBox();
    void ShowRatingDialog();

    // The sample result of ShowDialogResult: prize Platinum, score 50000, 500 perfect-plus,
    // 30 perfect and 90 great.
    static constexpr int32_t SAMPLE_SCORE = 50000;
    static constexpr int32_t SAMPLE_PERFECT_PLUS = 500;
    static constexpr int32_t SAMPLE_PERFECT = 30;
    static constexpr int32_t SAMPLE_GREAT = 90;
};

// A fresh game after Engine::Reset: the openers log and do nothing until filled again.
inline const engine::ResetToInitial kResetDebugKeyDown(DebugKeyDown::openSampleResult, DebugKeyDown::openSampleRating);

// Holds the render settings asset for the debug commands; no operations.
class MyDebugCommand : public engine::Component {
public:
    engine::MaterialPtr renderPipelineSettings;
};

// Holds the miss animation of the play scene; its per-frame hook does nothing.
class TestAniWhenMissing : public engine::Component {
public:
    engine::WeakRef<engine::Component> _animations;
};
