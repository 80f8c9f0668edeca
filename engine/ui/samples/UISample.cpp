/*
 * Builds a sample interface under a new canvas: a title strip, a click-counting button and a
 * masked scrolling list. Build registers the row template, makes sure an event system exists, sets
 * up the canvas and then adds the three parts from top to bottom. The list calls back for a row by
 * index, and the callback refills a row made from the template. Each build's record is held in a
 * shared static store, which an engine reset empties.
 */
#include "engine/ui/samples/UISample.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledListView.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

const std::string UISampleBuilder::kRowTemplate = "UISample/Row";

namespace {
RectTransform* Child(const std::string& name, Transform* parent) {
    return AsRectTransform(GameObject::CreateWith<RectTransform>(name, parent)->transform());
}

Label* AddLabel(Transform* parent, const std::string& text, int size, TextAnchor align) {
    RectTransform* rt = Child("Label", parent);
    rt->StretchToParent();
    // The insets follow the stretch and pull the label 24 units in from the parent's left and
    // right edges, while its height still matches the parent.
    rt->SetOffsetMin({24, 0});
    rt->SetOffsetMax({-24, 0});
    auto* l = rt->gameObject()->AddComponent<Label>();
    l->SetText(text);
    l->fontSize = size;
    l->alignment = align;
    return l;
}

// The rows' text lives here so that filling a recycled row assigns into a kept buffer.
struct RowView : Component {
    // Both pointers are set when the template creates the row, so refilling it needs one component
    // lookup instead of a search through its children.
    Label* label = nullptr;
    Image* background = nullptr;
    std::string text;
};

void RegisterRowTemplate() {
    // Build can run more than once, so an already registered template is kept.
    if (Templates::Has(UISampleBuilder::kRowTemplate)) return;
    Templates::Register(UISampleBuilder::kRowTemplate, [](Transform* parent) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Row", parent);
        auto* rt = AsRectTransform(go->transform());
        rt->SetSizeDelta({1000, 120});
        auto* view = go->AddComponent<RowView>();
        view->background = go->AddComponent<Image>();
        view->label = AddLabel(go->transform(), "", 44, TextAnchor::MiddleLeft);
        // "Song row " takes 9 characters and an int at most 10 digits, so 32 holds the longest
        // text without the buffer growing during scrolling.
        view->text.reserve(32);
        // A small play button at the right end of the row.
        RectTransform* play = Child("Play", go->transform());
        // Anchor and pivot both sit at the middle of the right edge, so the offset of -24 is the
        // gap to that edge: the button covers the stretch from 174 to 24 units left of it.
        play->SetAnchors({1, 0.5f}, {1, 0.5f});
        play->SetPivot({1, 0.5f});
        play->SetSizeDelta({150, 80});
        play->SetAnchoredPosition({-24, 0});
        auto* playImage = play->gameObject()->AddComponent<Image>();
        playImage->color = Color::FromBytes(70, 160, 120);
        play->gameObject()->AddComponent<Button>();
        AddLabel(play, "Play", 36, TextAnchor::MiddleCenter);
        // The list callback hands rows back as ListItem, so the row's root object must carry one.
        go->AddComponent<ListItem>();
        return go;
    });
}
}  // namespace

namespace {
// The samples built since the last Engine::Reset (their objects go with the reset).
std::vector<std::unique_ptr<UISample>>& Samples() {
    // Records are held by pointer so that their addresses stay fixed when the vector grows; the
    // click listeners keep such an address.
    static std::vector<std::unique_ptr<UISample>> samples;
    return samples;
}
// After a reset, a pointer that Build returned earlier must no longer be used.
const ResetRegistrar kResetSamples([] { Samples().clear(); });
}  // namespace

UISample* UISampleBuilder::Build(int rowCount) {
    Samples().push_back(std::make_unique<UISample>());
    UISample* s = Samples().back().get();
    RegisterRowTemplate();
    EventSystem::EnsureExists();

    GameObject* canvasGo = GameObject::CreateWith<RectTransform>("UISample Canvas");
    s->canvas = canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.0f;
    Canvas::ForceUpdateCanvases();

    // Title strip.
    RectTransform* title = Child("Title", canvasGo->transform());
    title->SetAnchors({0, 1}, {1, 1});
    title->SetPivot({0.5f, 1});
    title->SetSizeDelta({0, 160});
    title->gameObject()->AddComponent<Image>()->color = Color::FromBytes(30, 34, 60);
    AddLabel(title, "<b>Tolva</b> <color=#9FD3FF>interface sample</color>", 64, TextAnchor::MiddleLeft);

    // The button.
    RectTransform* btn = Child("Button", canvasGo->transform());
    btn->SetAnchors({0.5f, 1}, {0.5f, 1});
    btn->SetPivot({0.5f, 1});
    btn->SetSizeDelta({600, 140});
    // The title takes the top 160 units, so the button spans 200 to 340 below the top edge and the
    // list, starting at 400, leaves a gap of 60.
    btn->SetAnchoredPosition({0, -200});
    btn->gameObject()->AddComponent<Image>()->color = Color::FromBytes(235, 120, 60);
    s->button = btn->gameObject()->AddComponent<Button>();
    s->buttonLabel = AddLabel(btn, "Clicked 0 times", 52, TextAnchor::MiddleCenter);
    // The listener captures the record's address, not a copy, so the count it raises is the one
    // callers read.
    s->button->onClick.AddListener([s] {
        ++s->clicks;
        s->buttonLabel->SetText("Clicked " + std::to_string(s->clicks) + " times");
    });

    // The list: a masked viewport under the button, to the bottom of the screen.
    RectTransform* view = Child("List", canvasGo->transform());
    view->SetAnchors({0, 0}, {1, 1});
    view->SetOffsetMin({40, 40});
    view->SetOffsetMax({-40, -400});
    view->gameObject()->AddComponent<Image>()->color = Color::FromBytes(20, 22, 36);
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Child("Content", view);
    // Content and viewport are assigned before the list is initialised further down on the same
    // object.
    scroll->content = content;
    scroll->viewport = view;
    s->list = view->gameObject()->AddComponent<RecycledListView>();
    s->list->itemSpacing = 8;
    s->list->AddItemTemplate(kRowTemplate);
    s->list->InitListView(rowCount, [](RecycledListView& list, int index) -> ListItem* {
        ListItem* item = list.NewListViewItem(kRowTemplate);
        if (!item) return nullptr;
        auto* row = item->GetComponent<RowView>();
        // A row may still show another index, so the text, label and background are all set on
        // each call.
        row->text.assign("Song row ");
        char digits[12];
        int n = 0;
        // Digits come out lowest first and are then appended in reverse: index 41 gives 42, stored
        // as '2', '4' and written as "42". Adding 1 also means index 0 yields a digit, where a
        // value of 0 would yield none.
        for (int v = index + 1; v > 0 && n < 11; v /= 10) digits[n++] = char('0' + v % 10);
        while (n > 0) row->text.push_back(digits[--n]);
        row->label->SetText(row->text);
        row->background->color = index % 2 ? Color::FromBytes(48, 52, 84) : Color::FromBytes(58, 64, 104);
        return item;
    });
    return s;
}

}  // namespace engine
