/*
 * Builds the template object for each pooled note kind and registers it under its pool name. One
 * table pairs every tag with a builder, and both the registration and the tag list read that
 * table, so they cannot disagree. Three builders cover the kinds: taps, swipes and holds. Each
 * starts from the same inactive root, adds flat sprites or a body mesh, and hands the parts to the
 * view and the colour setter, which later show, hide, tint and stretch them through those
 * references.
 */
#include "gameplay/notes/NoteViewTemplates.h"

#include <functional>
#include <type_traits>

#include "common/GameEnums.h"
#include "common/PoolName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/HoldNoteTapView.h"
#include "gameplay/notes/HoldSwipeNoteTapView.h"
#include "gameplay/notes/NoteArt.h"
#include "gameplay/notes/NoteColorTint.h"
#include "gameplay/notes/NoteViewMini.h"
#include "gameplay/notes/NoteViewStage.h"
#include "gameplay/notes/NoteViewStageHold.h"
#include "gameplay/notes/NoteViewStandard.h"
#include "gameplay/notes/NoteViewStandardHold.h"
#include "gameplay/notes/NoteViewSwipe.h"
#include "gameplay/notes/NoteViewSwipeHold.h"
#include "gameplay/notes/SignOfNoteView.h"

namespace {

using engine::GameObject;
using engine::Transform;

// Sorting: hold bodies under heads, heads under their glyphs.
constexpr int BODY_ORDER = 4;
constexpr int HEAD_ORDER = 6;
constexpr int GLYPH_ORDER = 7;
// Heads float a hair above the lane so they never fight with it.
constexpr float LIFT = 0.02f;

// Degrees in the note's own plane that turn the upward arrow to each direction.
float ArrowTurn(NoteSwipeDirection direction) {
    // Positive angles turn the arrow anticlockwise, so LEFT is 90 and LEFT_TOP, halfway there, is
    // 45. TOP needs no turn and shares the default with UNKNOWN.
    switch (direction) {
        case NoteSwipeDirection::LEFT:
            return 90.0f;
        case NoteSwipeDirection::RIGHT:
            return -90.0f;
        case NoteSwipeDirection::BOTTOM:
            return 180.0f;
        case NoteSwipeDirection::LEFT_TOP:
            return 45.0f;
        case NoteSwipeDirection::RIGHT_TOP:
            return -45.0f;
        case NoteSwipeDirection::LEFT_BOTTOM:
            return 135.0f;
        case NoteSwipeDirection::RIGHT_BOTTOM:
            return -135.0f;
        default:
            return 0.0f;
    }
}

Transform* Child(const char* name, Transform* parent) {
    return GameObject::Create(name, parent)->transform();
}

// A sprite lying flat on the lane, at local depth z, turned by `turn` degrees in its plane.
engine::SpriteRenderer* FlatSprite(const char* name, Transform* parent, engine::SpritePtr sprite, int order,
                                   float z = 0.0f, float turn = 0.0f, float lift = LIFT) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({0.0f, lift, z});
    // The 90 degrees about x lay the upright sprite down on the lane; `turn` then only spins it
    // within that plane.
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, turn));
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->sortingOrder = order;
    return r;
}

// The root of every note template: inactive while it is wired (the pool hands copies out
// inactive), marked as a note view, with its view class and its colour setter.
template <typename TView>
struct NoteRoot {
    // Handles for wiring the parts together; the builders return only `go`.
    GameObject* go;
    TView* view;
    NoteColorTint* tint;
};

template <typename TView>
NoteRoot<TView> MakeRoot(const char* tag, Transform* parent) {
    GameObject* go = GameObject::Create(tag, parent);
    // Switched off before any component is added, so the view and the colour setter join an object
    // that is already inactive.
    go->SetActive(false);
    go->AddComponent<SignOfNoteView>();
    auto* view = go->AddComponent<TView>();
    auto* tint = go->AddComponent<NoteColorTint>();
    // This is the link through which the view reaches its colour setter.
    view->_changeColor = tint;
    return {go, view, tint};
}

// The head every kind shows, tinted by the theme.
template <typename TView>
engine::SpriteRenderer* AddHead(NoteRoot<TView>& root, Transform* parent, engine::SpritePtr sprite) {
    auto* head = FlatSprite("Head", parent, std::move(sprite), HEAD_ORDER);
    // The head goes into two lists: the view's, for showing and hiding the note, and the colour
    // setter's, for tinting. A part missing from one of them does not take part in that job.
    root.view->_meshRenderers.push_back(head);
    root.tint->_renderers.push_back(head);
    return head;
}

template <typename TView>
GameObject* BuildTap(const char* tag, Transform* parent, bool mini, bool stage) {
    // The two flags choose the look and TView the behaviour. `mini` picks the smaller tile, and
    // `stage` adds a mark on top of the head.
    auto root = MakeRoot<TView>(tag, parent);
    auto* head = AddHead(root, root.go->transform(), mini ? NoteArt::MiniTile() : NoteArt::Tile());
    if (stage) {
        auto* mark =
            FlatSprite("StageMark", root.go->transform(), NoteArt::StageMark(), GLYPH_ORDER, 0.0f, 0.0f, LIFT * 2);
        // The mark is hidden and shown with the note but is not given to the colour setter, so it
        // keeps its own colour.
        root.view->_meshRenderers.push_back(mark);
    }
    if (mini) {
        // Mini notes keep their own colour: a pale cyan.
        head->color = engine::Color{0.7f, 0.95f, 1.0f, 1.0f};
    }
    return root.go;
}

// Short swipes and diagonal swipes: a tile with the arrow; once tapped, the tile goes and the
// arrow is shown brighter and larger until the swipe comes.
GameObject* BuildSwipe(const char* tag, Transform* parent, NoteSwipeDirection direction) {
    auto root = MakeRoot<NoteViewSwipe>(tag, parent);
    // Everything shown before the tap hangs under Normal and everything shown after it under
    // Touched. NoteViewSwipe can then change the look by switching two objects.
    Transform* normal = Child("Normal", root.go->transform());
    Transform* touched = Child("Touched", root.go->transform());
    AddHead(root, normal, NoteArt::Tile());
    // Worked out once for both arrows, so the direction does not change when the note is tapped.
    const float turn = ArrowTurn(direction);
    auto* arrow = FlatSprite("Arrow", normal, NoteArt::Arrow(), GLYPH_ORDER, 0.0f, turn, LIFT * 2);
    auto* touchedArrow = FlatSprite("Arrow", touched, NoteArt::Arrow(), GLYPH_ORDER, 0.0f, turn, LIFT * 2);
    // The touched arrow is 1.35 times as large in its own plane; z stays at 1 because the sprite
    // is flat.
    touchedArrow->transform()->SetLocalScale({1.35f, 1.35f, 1.0f});
    touchedArrow->color = engine::Color{1.0f, 1.0f, 0.8f, 1.0f};
    // The arrows go to the list that NoteViewSwipe switches in ActiveMesh and InActiveMesh. Both
    // can be enabled together, since the holders decide which one is seen.
    root.view->_spriteRenderers = {arrow, touchedArrow};
    root.view->_normalHolder = normal;
    root.view->_touchedHolder = touched;
    // Starts hidden, the same look that SetTouched(false) gives when a note is set up.
    touched->gameObject()->SetActive(false);
    return root.go;
}

// Holds: head and stretched body before the hold; the shrinking bar while held. Hold-swipes
// carry their arrow on the head and at the far end of the bar.
template <typename TView, typename THolding>
GameObject* BuildHold(const char* tag, Transform* parent, NoteSwipeDirection direction) {
    // TView is the note's view class and THolding the component that draws the part still to be
    // held. The holders wired here are the ones NoteViewStandardHold swaps when a hold starts.
    auto root = MakeRoot<TView>(tag, parent);
    Transform* normal = Child("Normal", root.go->transform());
    Transform* holding = Child("Holding", root.go->transform());
    root.view->_normalHolder = normal;
    root.view->_holdingHolder = holding;
    AddHead(root, normal, NoteArt::Tile());

    GameObject* bodyGo = GameObject::Create("Body", normal);
    // At half the lift, 0.01 against the head's 0.02, the body lies between the lane and the head.
    bodyGo->transform()->SetLocalPosition({0.0f, LIFT * 0.5f, 0.0f});
    bodyGo->AddComponent<engine::MeshFilter>()->SetSharedMesh(NoteArt::HoldBodyMesh());
    auto* body = bodyGo->AddComponent<engine::MeshRenderer>();
    body->SetSharedMaterial(NoteArt::HoldBodyMaterial());
    body->sortingOrder = BODY_ORDER;
    // UpdateViewLength writes the body's length into this renderer's property block, so the body
    // needs no scaling here.
    root.view->_renderer = body;
    root.view->_meshRenderers.push_back(body);
    // Listed for tinting as well, so head and body take the same theme colour.
    root.tint->_renderers.push_back(body);

    // The holding view lies along the lane (its local z runs away from the player) from the
    // near end of the head; the bar it stretches is a flat sprite inside it.
    Transform* holdingViewTransform = Child("HoldingView", holding);
    // The head is centred on the root, so moving back by half its length, 0.706695, puts the start
    // of the bar at the head's near edge.
    holdingViewTransform->SetLocalPosition({0.0f, 0.0f, -NoteViewStandardHold::STANDARD_NOTE_SIZE_HALF});
    auto* bar = FlatSprite("Bar", holdingViewTransform, NoteArt::HoldBar(), BODY_ORDER);
    // Sliced drawing lets the bar change length through its size without stretching its borders.
    bar->drawMode = engine::SpriteDrawMode::Sliced;
    // Only a starting size, one head long; the holding view sets the length to match the time left
    // once a note is set up.
    bar->SetSize({NoteArt::NOTE_WIDTH * 0.8f, NoteViewStandardHold::STANDARD_NOTE_SIZE});
    root.view->_meshRenderers.push_back(bar);
    root.tint->_renderers.push_back(bar);
    auto* holdingView = holdingViewTransform->gameObject()->AddComponent<THolding>();
    holdingView->_spriteHolding = bar;
    holdingView->_alternativeSpriteMaterial = NoteArt::AlternativeHoldBarMaterial();
    // NoteViewStandardHold reaches the bar only through this reference, for set-up, for each
    // length update and for the size of the fail effect.
    root.view->_holdingView = holdingView;

    // Decided at compile time, so a holding view without these arrow fields still compiles. For
    // plain holds the branch is dropped and `direction` is not used.
    if constexpr (std::is_same_v<THolding, HoldSwipeNoteTapView>) {
        const float turn = ArrowTurn(direction);
        FlatSprite("Arrow", normal, NoteArt::Arrow(), GLYPH_ORDER, 0.0f, turn, LIFT * 2);
        // A child of the holding view, so it belongs to the look shown while held, whereas the
        // first arrow disappears with the head when the hold starts.
        auto* farArrow = FlatSprite("Arrow", holdingViewTransform, NoteArt::Arrow(), GLYPH_ORDER, 0.0f, turn, LIFT * 2);
        // The holding view gets the arrow's transform because it has to move the arrow as the bar
        // shrinks.
        holdingView->_spriteArrow = farArrow->transform();
        holdingView->_arrowPaddingZ = 0.5f;
        holdingView->_arrowMinZ = 0.6f;
        holdingView->_arrowPosition = {0.0f, LIFT * 2, 0.0f};
    }
    // A new note shows its head and body; SetHolding(true) turns this part on.
    holding->gameObject()->SetActive(false);
    return root.go;
}

// The std::function hides which builder and view class a kind uses, so all the kinds fit in one
// table.
struct TemplateEntry {
    const char* tag;
    std::function<GameObject*(Transform*)> build;
};

const std::vector<TemplateEntry>& Entries() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. A new note kind needs one entry here; its tag appears twice, as the key and as
    // the name of the object, and the two should match.
    static const std::vector<TemplateEntry> entries = {
        {PoolName::StandardNote,
         [](Transform* p) { return BuildTap<NoteViewStandard>(PoolName::StandardNote, p, false, false); }},
        {PoolName::MiniNote, [](Transform* p) { return BuildTap<NoteViewMini>(PoolName::MiniNote, p, true, false); }},
        {PoolName::StageNote,
         [](Transform* p) { return BuildTap<NoteViewStage>(PoolName::StageNote, p, false, true); }},
        {PoolName::SwipeTop, [](Transform* p) { return BuildSwipe(PoolName::SwipeTop, p, NoteSwipeDirection::TOP); }},
        {PoolName::SwipeBottom,
         [](Transform* p) { return BuildSwipe(PoolName::SwipeBottom, p, NoteSwipeDirection::BOTTOM); }},
        {PoolName::SwipeLeft,
         [](Transform* p) { return BuildSwipe(PoolName::SwipeLeft, p, NoteSwipeDirection::LEFT); }},
        {PoolName::SwipeRight,
         [](Transform* p) { return BuildSwipe(PoolName::SwipeRight, p, NoteSwipeDirection::RIGHT); }},
        {PoolName::SwitchSwipeLeftTopNote,
         [](Transform* p) { return BuildSwipe(PoolName::SwitchSwipeLeftTopNote, p, NoteSwipeDirection::LEFT_TOP); }},
        {PoolName::SwitchSwipeRightTopNote,
         [](Transform* p) { return BuildSwipe(PoolName::SwitchSwipeRightTopNote, p, NoteSwipeDirection::RIGHT_TOP); }},
        {PoolName::SwitchSwipeLeftBottomNote,
         [](Transform* p) {
             // The diagonal swipes use the same builder and view as the straight ones; only the
             // tag and the arrow's angle differ.
             return BuildSwipe(PoolName::SwitchSwipeLeftBottomNote, p, NoteSwipeDirection::LEFT_BOTTOM);
         }},
        {PoolName::SwitchSwipeRightBottomNote,
         [](Transform* p) {
             return BuildSwipe(PoolName::SwitchSwipeRightBottomNote, p, NoteSwipeDirection::RIGHT_BOTTOM);
         }},
        {PoolName::StandardNoteHold,
         [](Transform* p) {
             // UNKNOWN is a filler: with HoldNoteTapView the arrow branch is left out, so the
             // direction is not read.
             return BuildHold<NoteViewStandardHold, HoldNoteTapView>(PoolName::StandardNoteHold, p,
                                                                     NoteSwipeDirection::UNKNOWN);
         }},
        {PoolName::StageNoteHold,
         [](Transform* p) {
             // Built from the same parts as the standard hold; only the view class and the tag
             // differ.
             return BuildHold<NoteViewStageHold, HoldNoteTapView>(PoolName::StageNoteHold, p,
                                                                  NoteSwipeDirection::UNKNOWN);
         }},
        {PoolName::SwipeTopNoteHold,
         [](Transform* p) {
             // HoldSwipeNoteTapView is what brings in the arrow branch, so the direction matters
             // for this entry and the three after it.
             return BuildHold<NoteViewSwipeHold, HoldSwipeNoteTapView>(PoolName::SwipeTopNoteHold, p,
                                                                       NoteSwipeDirection::TOP);
         }},
        {PoolName::SwipeBottomNoteHold,
         [](Transform* p) {
             return BuildHold<NoteViewSwipeHold, HoldSwipeNoteTapView>(PoolName::SwipeBottomNoteHold, p,
                                                                       NoteSwipeDirection::BOTTOM);
         }},
        {PoolName::SwipeLeftNoteHold,
         [](Transform* p) {
             return BuildHold<NoteViewSwipeHold, HoldSwipeNoteTapView>(PoolName::SwipeLeftNoteHold, p,
                                                                       NoteSwipeDirection::LEFT);
         }},
        {PoolName::SwipeRightNoteHold,
         [](Transform* p) {
             return BuildHold<NoteViewSwipeHold, HoldSwipeNoteTapView>(PoolName::SwipeRightNoteHold, p,
                                                                       NoteSwipeDirection::RIGHT);
         }},
    };
    return entries;
}

}  // namespace

void NoteViewTemplates::RegisterNoteViewTemplates() {
    // A tag that already has a template is skipped, so calling this again is harmless and a
    // template registered earlier under the same tag stays in place.
    for (const auto& entry : Entries())
        if (!engine::Templates::Has(entry.tag)) engine::Templates::Register(entry.tag, entry.build);
}

const std::vector<std::string>& NoteViewTemplates::Tags() {
    // The names are copied once, in table order, and the same vector is returned on every call.
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> out;
        for (const auto& entry : Entries()) out.emplace_back(entry.tag);
        return out;
    }();
    return tags;
}
