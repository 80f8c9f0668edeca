/*
 * Builds in code the object trees for switch notes, their segments, holding views and fail
 * effects, and registers them by name as templates. RegisterSwitchNoteTemplates walks a table of
 * names and build functions; each build function assembles its tree from shared helpers for
 * sprites, mesh bodies, segments and holding views, then wires the component references. Whether
 * first or second generation views are built depends on UseFirstGeneration at the moment a build
 * function runs. The presets at the end are shared objects that the segment builders hand to the
 * segments they create.
 */
#include "gameplay/notes/switch/SwitchNoteTemplates.h"

#include <functional>
#include <memory>

#include "common/PoolName.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/NoteArt.h"
#include "gameplay/notes/NoteColorTint.h"
#include "gameplay/notes/SignOfNoteView.h"
#include "gameplay/notes/switch/CurveSpriteMaterialPooler.h"
#include "gameplay/notes/switch/DiagonalLineDecor.h"
#include "gameplay/notes/switch/NoteDefines.h"
#include "gameplay/notes/switch/NoteViewSwitchNote.h"
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin.h"
#include "gameplay/notes/switch/NoteViewSwitchNoteV2_RoundJoin_MultipleV2.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"
#include "gameplay/notes/switch/SwitchNoteTapView.h"
#include "gameplay/notes/switch/SwitchNoteTapViewV2_RoundJoin.h"
#include "gameplay/notes/switch/SwitchNoteTapView_MultipleV2.h"
#include "gameplay/notes/switch/SwitchTapFail.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteView.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2_Sprites.h"

namespace {
// A fresh game after Engine::Reset.
const engine::ResetToInitial kResetStatics(SwitchNoteTemplates::UseFirstGeneration,
                                           SwitchNoteTemplates::ForceFirstGeneration);
}  // namespace

namespace {

using engine::GameObject;
using engine::Transform;

// Both generations are built under this one name, so code that asks for the template does not need
// to know which generation is active.
constexpr const char* MULTIPLE_TAG = "SwitchNote_Multiple";
// Sorting: bodies under the holding look, under the centre lines, heads and glyphs.
constexpr int BODY_ORDER = 4;
constexpr int HOLDING_ORDER = 5;
constexpr int LINE_ORDER = 6;
constexpr int HEAD_ORDER = 6;
constexpr int GLYPH_ORDER = 7;
// Small height steps that separate layers lying in the same plane: the body sits at 0.01, the head
// at 0.02 and the arrows at 0.04.
constexpr float LIFT = 0.02f;
constexpr float SPRITE_WIDTH = SwitchNoteArt::BODY_WIDTH;
const engine::Color FAIL_COLOR{1.0f, 0.25f, 0.3f, 0.8f};

Transform* Child(const char* name, Transform* parent) {
    return GameObject::Create(name, parent)->transform();
}

engine::SpriteRenderer* FlatSprite(const char* name, Transform* parent, engine::SpritePtr sprite, int order,
                                   float turn = 0.0f, float lift = LIFT) {
    // The 90 degree turn about x lays the sprite flat on the ground plane, and `turn` then spins
    // it within that plane. That is why arrows can share one image and differ only in this angle.
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0.0f, lift, 0.0f});
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, turn));
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->sortingOrder = order;
    return r;
}

engine::SpriteRenderer* StretchSprite(const char* name, Transform* parent, int order, float turn = 0.0f) {
    auto* r = FlatSprite(name, parent, SwitchNoteArt::HoldTailSprite(), order, turn, 0.0f);
    // Sliced mode makes the sprite follow the size set on it, which the holding views rely on to
    // stretch the tail without touching its scale. The starting size is one note length.
    r->drawMode = engine::SpriteDrawMode::Sliced;
    r->SetSize({SPRITE_WIDTH, NoteDefines::STANDARD_NOTE_SIZE});
    return r;
}

engine::MeshRenderer* SwitchBody(GameObject* go, const engine::MaterialPtr& material, int order) {
    // Mesh and material are shared between the bodies built here, so values for a single note
    // belong in the renderer's property block. Changing the material itself would show on the
    // other notes too.
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(SwitchNoteArt::BodyMesh());
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(material);
    r->sortingOrder = order;
    return r;
}

float ArrowTurn(NoteSwipeDirection d) {
    // Angles count anticlockwise from the unturned image, so LEFT is 90 and RIGHT is -90. TOP and
    // values not listed fall to the default and leave the image as it is.
    switch (d) {
        case NoteSwipeDirection::LEFT:
            return 90.0f;
        case NoteSwipeDirection::RIGHT:
            return -90.0f;
        case NoteSwipeDirection::BOTTOM:
            return 180.0f;
        default:
            return 0.0f;
    }
}

engine::AnimatorControllerPtr FailShake() {
    // Built on the first call and then shared by the fail effects. The curve swings the holder by
    // 0.08 and then 0.05 to either side and is back at 0 after 0.3 seconds, so the view ends where
    // it began.
    static const engine::AnimatorControllerPtr controller = [] {
        auto clip = engine::AnimationClip::Create("switch-fail-shake", 0.3f);
        // The curve finds its target by name, so this text must match the child that FailRoot
        // creates; renaming one alone would stop the shake.
        clip->SetCurve("AnimHolder", engine::AnimatedProperty::LocalPositionX,
                       {{0.0f, 0.0f}, {0.05f, -0.08f}, {0.1f, 0.08f}, {0.15f, -0.05f}, {0.2f, 0.05f}, {0.3f, 0.0f}});
        auto c = engine::AnimatorController::Create();
        c->AddState("switch-fail-shake", clip);
        return c;
    }();
    return controller;
}

// ---- segments ----

enum class SegmentRole { Body, Holding, Fail };

void Tune(TrimSubSwitchNoteViewV2* sub) {
    // The preset getters return the same shared objects on each call, so a value changed through
    // one segment's preset would change the others as well.
    sub->_bottomPreset = SwitchNoteTemplates::BottomPreset();
    sub->_middleDiagonalPreset = SwitchNoteTemplates::DiagonalPreset();
    sub->_middleStraightPreset = SwitchNoteTemplates::StraightPreset();
    sub->_tailPreset = SwitchNoteTemplates::TailPreset();
    sub->_reduceAssetHeight = SwitchNoteTemplates::TAIL_REDUCE;
}

GameObject* BuildSegment(Transform* parent, const char* name, SegmentRole role) {
    GameObject* go = GameObject::Create(name, parent);
    // Switched off before the components are added, so the template itself is not shown. The
    // holding view activates a segment after its SetUp, and only if it has something to show.
    go->SetActive(false);
    // Body segments differ from the other two roles in material, sorting order and tint. Holding
    // and Fail look the same at this point and are told apart by the two flags set below.
    const bool body = role == SegmentRole::Body;
    auto* renderer = SwitchBody(go, body ? SwitchNoteArt::BodyMaterial() : SwitchNoteArt::HoldingMaterial(),
                                body ? BODY_ORDER : HOLDING_ORDER);
    auto* sub = go->AddComponent<TrimSubSwitchNoteViewV2>();
    sub->_renderer = renderer;
    Tune(sub);
    sub->_isHoldView = role == SegmentRole::Holding;
    sub->_isFailedView = role == SegmentRole::Fail;
    // The tint component is added for body segments alone; holding and fail segments have no
    // _changeColor set here.
    if (body) {
        auto* tint = go->AddComponent<NoteColorTint>();
        tint->_renderers.push_back(renderer);
        sub->_changeColor = tint;
    }
    return go;
}

DiagonalLineDecor* CenterLine(Transform* parent) {
    GameObject* go = GameObject::Create("CenterLine", parent);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(SwitchNoteArt::LineMesh());
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(SwitchNoteArt::LineMaterial());
    r->sortingOrder = LINE_ORDER;
    // The line starts hidden, and the decor component is given the renderer it works with.
    r->SetEnabled(false);
    auto* line = go->AddComponent<DiagonalLineDecor>();
    line->_meshRenderer = r;
    return line;
}

TrimSubSwitchNoteViewV2_SpriteHead* BuildSpriteHead(Transform* parent, bool failed) {
    GameObject* go = GameObject::Create("SubSpriteHead", parent);
    go->SetActive(false);
    auto* head = go->AddComponent<TrimSubSwitchNoteViewV2_SpriteHead>();
    Tune(head);
    // A failed head has both flags set, unlike the segments from BuildSegment, where a Fail
    // segment has _isHoldView false. Code that tests these flags has to allow for both
    // combinations.
    head->_isHoldView = true;
    head->_isFailedView = failed;
    head->_headSpriteRenderer = StretchSprite("Sprite", go->transform(), HOLDING_ORDER);
    head->_spriteWidth = SPRITE_WIDTH;
    head->_centerLine = CenterLine(go->transform());
    return head;
}

// A sprite tail with the arrows of the given directions (every direction for a holding view).
TrimSubSwitchNoteViewV2_SpriteTail* BuildSpriteTail(Transform* parent, const char* name, bool holding, bool failed,
                                                    std::initializer_list<NoteSwipeDirection> arrows) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetActive(false);
    auto* tail = go->AddComponent<TrimSubSwitchNoteViewV2_SpriteTail>();
    Tune(tail);
    tail->_isHoldView = holding;
    tail->_isFailedView = failed;
    tail->_tailSpriteRenderer = StretchSprite("Sprite", go->transform(), holding ? HOLDING_ORDER : BODY_ORDER);
    tail->_spriteWidth = SPRITE_WIDTH;
    tail->_centerLine = CenterLine(go->transform());
    tail->_arrowPosition = {0.0f, LIFT * 2, 0.0f};
    // One arrow is made per requested direction and stored in the matching slot; slots for
    // directions not in the list are left unset. The arrows start disabled, so a tail shows none
    // until one is switched on.
    for (NoteSwipeDirection d : arrows) {
        auto* arrow = FlatSprite("Arrow", go->transform(), NoteArt::Arrow(), GLYPH_ORDER, ArrowTurn(d), LIFT * 2);
        arrow->SetEnabled(false);
        switch (d) {
            case NoteSwipeDirection::TOP:
                tail->_spriteArrowUp = arrow;
                break;
            case NoteSwipeDirection::BOTTOM:
                tail->_spriteArrowDown = arrow;
                break;
            case NoteSwipeDirection::LEFT:
                tail->_spriteArrowLeft = arrow;
                break;
            // Any direction other than the three above lands in the right-hand slot, so a new enum
            // value would need its own case.
            default:
                tail->_spriteArrowRight = arrow;
                break;
        }
    }
    return tail;
}

// The multi-lane holding view with its own segment template, sprite head and sprite tail.
SwitchNoteTapView_MultipleV2* BuildMultipleHolding(Transform* parent, bool failed) {
    GameObject* go = GameObject::Create("HoldingView", parent);
    auto* view = go->AddComponent<SwitchNoteTapView_MultipleV2>();
    // Held and failed chains use separate segment names because their segments carry different
    // flags. Both names are also in the template table, built by the same BuildSegment call with
    // the same role, and the two places must agree.
    const char* segment = failed ? SwitchNoteTemplates::FAIL_SEGMENT : SwitchNoteTemplates::HOLDING_SEGMENT;
    view->_templateOfSub.templ =
        BuildSegment(go->transform(), segment, failed ? SegmentRole::Fail : SegmentRole::Holding)
            ->GetComponent<TrimSubSwitchNoteViewV2>();
    view->_templateOfSub.templateName = segment;
    view->_subSpriteHead = BuildSpriteHead(go->transform(), failed);
    // A single tail carries the four arrows here, because one holding view serves notes of every
    // swipe direction.
    view->_subSpriteTail = BuildSpriteTail(
        go->transform(), "SubSpriteTail", true, failed,
        {NoteSwipeDirection::TOP, NoteSwipeDirection::BOTTOM, NoteSwipeDirection::LEFT, NoteSwipeDirection::RIGHT});
    return view;
}

// The single-change holding look: the bent body, flat, with its tail sprite (under a holder
// turned about the vertical, the frame its positions are written in).
template <typename TView>
TView* BuildSingleHolding(Transform* parent, bool withTail) {
    GameObject* go = GameObject::Create("HoldingView", parent);
    auto* renderer = SwitchBody(go, SwitchNoteArt::HoldingMaterial(), HOLDING_ORDER);
    auto* view = go->AddComponent<TView>();
    view->_renderer = renderer;
    // The tail field exists on the round-join view but not on the first-generation one, so this
    // has to be decided at compile time. For other view types the block is dropped and withTail
    // has no effect.
    if constexpr (std::is_same_v<TView, SwitchNoteTapViewV2_RoundJoin>) {
        if (withTail) {
            Transform* turned = Child("Turned", go->transform());
            // Half a turn about the vertical flips x and z: a tail written at z = -3 appears at
            // +3. MakeLongTailSprite counts z downwards along the note and depends on this frame.
            turned->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
            // The sprite gets its own half turn to cancel the holder's, so its length axis points
            // the same way as without the holder.
            auto* tail = StretchSprite("TailSprite", turned, HOLDING_ORDER, 180.0f);
            // Hidden until UpdateViewLength finds a rest long enough for the sprite.
            tail->SetEnabled(false);
            view->_tailSpriteRenderer = tail;
        }
    }
    return view;
}

// ---- note views ----

template <typename TView>
struct Root {
    // Plain pointers into the tree that MakeRoot has just built, passed along so the builders can
    // finish it without searching for the parts by name.
    GameObject* go;
    TView* view;
    NoteColorTint* tint;
    Transform* normal;
    Transform* holding;
};

template <typename TView>
Root<TView> MakeRoot(const char* tag, Transform* parent) {
    GameObject* go = GameObject::Create(tag, parent);
    // The root is off while it is being put together and stays off when the builders return it, so
    // whoever takes a copy has to activate it.
    go->SetActive(false);
    go->AddComponent<SignOfNoteView>();
    auto* view = go->AddComponent<TView>();
    auto* tint = go->AddComponent<NoteColorTint>();
    view->_changeColor = tint;
    Transform* normal = Child("Normal", go->transform());
    Transform* holding = Child("Holding", go->transform());
    // The two holders let the view switch between the waiting look and the held look as whole
    // branches. The builders fill the Holding branch and then switch it off, so a new note starts
    // with the Normal one.
    view->_normalHolder = normal;
    view->_holdingHolder = holding;
    auto* head = FlatSprite("Head", normal, NoteArt::Tile(), HEAD_ORDER);
    // The head is listed twice on purpose: the view keeps its own list of renderers, and the tint
    // needs the ones it colours.
    view->_meshRenderers.push_back(head);
    tint->_renderers.push_back(head);
    return {go, view, tint, normal, holding};
}

template <typename TView>
void AddBody(Root<TView>& root) {
    GameObject* bodyGo = GameObject::Create("Body", root.normal);
    // Half the usual lift puts the body below the head sprite, in line with its lower sorting
    // order.
    bodyGo->transform()->SetLocalPosition({0.0f, LIFT * 0.5f, 0.0f});
    auto* body = SwitchBody(bodyGo, SwitchNoteArt::BodyMaterial(), BODY_ORDER);
    // The body goes to the view as its main renderer and also into both lists, so an extra body
    // part would have to be added to each list it should take part in.
    root.view->_renderer = body;
    root.view->_meshRenderers.push_back(body);
    root.tint->_renderers.push_back(body);
}

template <typename TView, typename THolding>
GameObject* BuildSingle(const char* tag, Transform* parent) {
    auto root = MakeRoot<TView>(tag, parent);
    AddBody(root);
    auto* holding = BuildSingleHolding<THolding>(root.holding, true);
    root.view->_holdingView = holding;
    // The holding renderer joins the view's list but not the tint's, so NoteColorTint is not given
    // the held look here.
    root.view->_meshRenderers.push_back(holding->_renderer);
    root.holding->gameObject()->SetActive(false);
    return root.go;
}

GameObject* BuildMultipleV2(Transform* parent) {
    auto root = MakeRoot<NoteViewSwitchNoteV2_RoundJoin_MultipleV2>(MULTIPLE_TAG, parent);
    auto* view = root.view;
    Transform* subs = Child("Subs", root.normal);
    view->_templateOfSub.templ =
        BuildSegment(subs, SwitchNoteTemplates::SEGMENT, SegmentRole::Body)->GetComponent<TrimSubSwitchNoteViewV2>();
    view->_templateOfSub.templateName = SwitchNoteTemplates::SEGMENT;
    // The waiting note has one tail object per swipe direction, each with a single arrow, whereas
    // its holding view has one tail with four. A note with no AddBody call gets its visible body
    // from the pooled segments.
    view->_subTailArrowUp = BuildSpriteTail(subs, "SubTailArrowUp", false, false, {NoteSwipeDirection::TOP});
    view->_subTailArrowDown = BuildSpriteTail(subs, "SubTailArrowDown", false, false, {NoteSwipeDirection::BOTTOM});
    view->_subTailArrowLeft = BuildSpriteTail(subs, "SubTailArrowLeft", false, false, {NoteSwipeDirection::LEFT});
    view->_subTailArrowRight = BuildSpriteTail(subs, "SubTailArrowRight", false, false, {NoteSwipeDirection::RIGHT});
    view->_holdingView = BuildMultipleHolding(root.holding, false);
    root.holding->gameObject()->SetActive(false);
    return root.go;
}

GameObject* BuildMultipleFirstGeneration(Transform* parent) {
    auto root = MakeRoot<NoteViewSwitchNoteV2_RoundJoin_Multiple>(MULTIPLE_TAG, parent);
    // Unlike BuildMultipleV2, this form has a whole body mesh as well as the segment template, and
    // its holding view is the single-change round-join one.
    AddBody(root);
    Transform* subs = Child("Subs", root.normal);
    GameObject* templ = GameObject::Create(SwitchNoteTemplates::FIRST_GENERATION_SEGMENT, subs);
    templ->SetActive(false);
    auto* sub = templ->AddComponent<TrimSubSwitchNoteView>();
    sub->_renderer = SwitchBody(templ, SwitchNoteArt::BodyMaterial(), BODY_ORDER);
    root.view->_templateOfSub.templ = sub;
    root.view->_templateOfSub.templateName = SwitchNoteTemplates::FIRST_GENERATION_SEGMENT;
    auto* holding = BuildSingleHolding<SwitchNoteTapViewV2_RoundJoin>(root.holding, true);
    root.view->_holdingView = holding;
    root.view->_meshRenderers.push_back(holding->_renderer);
    root.holding->gameObject()->SetActive(false);
    return root.go;
}

// ---- fail effects ----

template <typename TFail>
TFail* FailRoot(GameObject* go, Transform*& holder) {
    // Common frame for the fail effects. The caller receives the holder through the reference and
    // hangs its view below it, so the shake moves the whole view while the root keeps its place.
    // The 0.6 second duration is longer than the 0.3 second shake.
    auto* effect = go->AddComponent<TFail>();
    effect->_duration = 0.6f;
    effect->_failColor = FAIL_COLOR;
    holder = Child("AnimHolder", go->transform());
    effect->_animHolder = holder;
    auto* anim = go->AddComponent<engine::Animator>();
    anim->SetController(FailShake());
    // The animator starts disabled, so the shake does not play merely because the object exists.
    anim->SetEnabled(false);
    effect->_anim = anim;
    return effect;
}

GameObject* BuildSingleFail(Transform* parent, const char* tag) {
    GameObject* go = GameObject::Create(tag, parent);
    Transform* holder = nullptr;
    // The flag picks effect and view together, since each effect type holds its own kind of view.
    // The first generation passes false for the tail, as its view has no field for one.
    if (SwitchNoteTemplates::UseFirstGeneration) {
        auto* effect = FailRoot<SwitchTapFail>(go, holder);
        effect->_switchNoteTapView = BuildSingleHolding<SwitchNoteTapView>(holder, false);
    } else {
        auto* effect = FailRoot<SwitchTapFailV2_RoundJoin>(go, holder);
        effect->_switchNoteTapView = BuildSingleHolding<SwitchNoteTapViewV2_RoundJoin>(holder, true);
    }
    return go;
}

GameObject* BuildMultipleFail(Transform* parent) {
    // The first generation has no chain to show on failure and reuses the single-note effect, but
    // under the multi-lane name. A pool that asks for that name gets an object in either
    // generation.
    if (SwitchNoteTemplates::UseFirstGeneration) return BuildSingleFail(parent, PoolName::SwitchMultipleNoteTouchFail);
    GameObject* go = GameObject::Create(PoolName::SwitchMultipleNoteTouchFail, parent);
    Transform* holder = nullptr;
    auto* effect = FailRoot<SwitchTapFail_MultipleV2>(go, holder);
    effect->_switchNoteTapView = BuildMultipleHolding(holder, true);
    return go;
}

struct Entry {
    const char* name;
    std::function<GameObject*(Transform*)> build;
};

const std::vector<Entry>& Entries() {
    // The table is built once, but its functions read UseFirstGeneration when they run. A template
    // built after the flag has changed therefore follows the new value without being registered
    // again.
    static const std::vector<Entry> entries = {
        {PoolName::SwitchNote,
         [](Transform* p) {
             return SwitchNoteTemplates::UseFirstGeneration
                        ? BuildSingle<NoteViewSwitchNote, SwitchNoteTapView>(PoolName::SwitchNote, p)
                        : BuildSingle<NoteViewSwitchNoteV2_RoundJoin, SwitchNoteTapViewV2_RoundJoin>(
                              PoolName::SwitchNote, p);
         }},
        {MULTIPLE_TAG,
         [](Transform* p) {
             return SwitchNoteTemplates::UseFirstGeneration ? BuildMultipleFirstGeneration(p) : BuildMultipleV2(p);
         }},
        {SwitchNoteTemplates::SEGMENT,
         [](Transform* p) { return BuildSegment(p, SwitchNoteTemplates::SEGMENT, SegmentRole::Body); }},
        {SwitchNoteTemplates::HOLDING_SEGMENT,
         [](Transform* p) { return BuildSegment(p, SwitchNoteTemplates::HOLDING_SEGMENT, SegmentRole::Holding); }},
        {SwitchNoteTemplates::FAIL_SEGMENT,
         [](Transform* p) { return BuildSegment(p, SwitchNoteTemplates::FAIL_SEGMENT, SegmentRole::Fail); }},
        {SwitchNoteTemplates::FIRST_GENERATION_SEGMENT,
         [](Transform* p) {
             // Same parts as the segment template inside BuildMultipleFirstGeneration; a component
             // added to one is needed in the other too.
             GameObject* go = GameObject::Create(SwitchNoteTemplates::FIRST_GENERATION_SEGMENT, p);
             go->SetActive(false);
             auto* sub = go->AddComponent<TrimSubSwitchNoteView>();
             sub->_renderer = SwitchBody(go, SwitchNoteArt::BodyMaterial(), BODY_ORDER);
             return go;
         }},
        {PoolName::SwitchNoteTouchFail, [](Transform* p) { return BuildSingleFail(p, PoolName::SwitchNoteTouchFail); }},
        {PoolName::SwitchMultipleNoteTouchFail, [](Transform* p) { return BuildMultipleFail(p); }},
    };
    return entries;
}

Switch_Sub_PresetPtr MakePreset(float shaderFirstStraight, float trimBottom, float trimTop, float joinBottom,
                                float joinTop) {
    // The five parameters are all floats, so swapped arguments would still compile; the order is
    // first straight, bottom trim, top trim, bottom join, top join.
    auto p = std::make_shared<Switch_Sub_Preset>();
    p->ShaderFirstStraight = shaderFirstStraight;
    p->TrimBottom = trimBottom;
    p->TrimTop = trimTop;
    p->JoinBottom = joinBottom;
    p->JoinTop = joinTop;
    return p;
}

}  // namespace

void SwitchNoteTemplates::RegisterSwitchNoteTemplates() {
    // Names already registered are skipped, so repeated calls neither add a second entry nor
    // replace an existing one.
    for (const Entry& entry : Entries())
        if (!engine::Templates::Has(entry.name)) engine::Templates::Register(entry.name, entry.build);
}

void SwitchNoteTemplates::AddFailEffectPoolItems(std::vector<ObjectPoolItem>& items, int amount) {
    // The pool items refer to templates by name, so the names are registered before the items that
    // use them are handed out.
    RegisterSwitchNoteTemplates();
    for (const char* tag : {PoolName::SwitchNoteTouchFail, PoolName::SwitchMultipleNoteTouchFail}) {
        ObjectPoolItem item;
        item.objectToPool = engine::Prefab{tag};
        item.amountToPool = amount;
        // The amount is a starting size, and the item is marked as allowed to grow past it.
        item.shouldExpand = true;
        item.poolName = tag;
        items.push_back(std::move(item));
    }
}

CurveSpriteMaterialPooler* SwitchNoteTemplates::BuildMaterialPool(Transform* parent) {
    GameObject* go = GameObject::Create("CurveSpriteMaterialPooler", parent);
    auto* pool = go->AddComponent<CurveSpriteMaterialPooler>();
    // The item is added before Prepare so that the pool has its list when it is prepared.
    pool->itemsToPool.push_back(
        {SwitchNoteArt::HoldTailMaterial(), HOLD_TAIL_MATERIALS, CurveSpriteMaterialPooler::SWITCH_HOLD_TAIL});
    pool->Prepare();
    return pool;
}

// The bottom ends where the first diagonal starts; the diagonal bends from its first visible
// point; straights and the tail start where the diagonal before them ends.
Switch_Sub_PresetPtr SwitchNoteTemplates::BottomPreset() {
    // Nothing is trimmed at the bottom, because no segment comes before this one. The static keeps
    // one object for the whole run, and callers share it.
    static const Switch_Sub_PresetPtr p = MakePreset(1.6f, 0.0f, 0.5f, 0.0f, 0.0f);
    return p;
}
Switch_Sub_PresetPtr SwitchNoteTemplates::DiagonalPreset() {
    // First straight and bottom trim are both 1.5, and this equality is what starts the bend at
    // the first visible point, so they have to change together. Both joins are 0.5, as the
    // diagonal meets another segment at each end.
    static const Switch_Sub_PresetPtr p = MakePreset(1.5f, 1.5f, 0.5f, 0.5f, 0.5f);
    return p;
}
Switch_Sub_PresetPtr SwitchNoteTemplates::StraightPreset() {
    // Only the top join is set; at the lower end the diagonal before it supplies the 0.5.
    static const Switch_Sub_PresetPtr p = MakePreset(1.6f, 1.5f, 0.5f, 0.0f, 0.5f);
    return p;
}
Switch_Sub_PresetPtr SwitchNoteTemplates::TailPreset() {
    // The numbers equal those of the straight preset, but this is a separate object, so the tail
    // can be tuned without altering the middle straights.
    static const Switch_Sub_PresetPtr p = MakePreset(1.6f, 1.5f, 0.5f, 0.0f, 0.5f);
    return p;
}
