#pragma once
// Interface layout helpers: the screen's scale against a 9:16 portrait screen, copying a
// rectangle's placement, and binding a list of items to the children of a holder.
//
// A holder's child 0 is the row template. Rows are plain scene objects, so a new row is not
// cloned from child 0: the caller hands in how to build one (the row's registered template,
// or any function that makes a fresh row under the given parent). A holder without children
// has no template: the list operations log an error and do nothing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

class UIHelper : public engine::Component {
public:
    // Makes one more row under `parent`; null when it cannot.
    using RowBuilder = std::function<engine::GameObject*(engine::Transform* parent)>;

    // (screen width / screen height) / 0.5625: 1 on a 9:16 portrait screen, above 1 on wider ones.
    static float CalculateScale();

    // Copies the anchors, anchored position and size delta of `destination` onto `src`.
    static void SetPosition(engine::RectTransform* src, const engine::RectTransform* destination);

    // Deactivates every child of the holder.
    static void HideListView(engine::Transform* _itemsHolder);

    // Shows one more item: the first inactive child with a V, else a new row. False when the
    // new row has no V (or none could be made).
    template <typename T, typename V>
    static bool AppendListView(engine::Transform* _itemsHolder, const T& item,
                               const std::function<void(const T&, V*)>& ParseItemAction, const RowBuilder& makeRow) {
        if (!HasTemplate(_itemsHolder, "AppendListView")) return false;
        V* view = nullptr;
        engine::GameObject* row = nullptr;
        for (int i = 0; i < _itemsHolder->childCount(); ++i) {
            engine::GameObject* child = _itemsHolder->GetChild(i)->gameObject();
            if (child->activeSelf()) continue;
            if (V* v = child->GetComponent<V>()) {
                view = v;
                row = child;
                break;
            }
        }
        if (!view) {
            row = MakeRow(_itemsHolder, makeRow, {});
            view = row ? row->GetComponent<V>() : nullptr;
            if (!view) return false;
        }
        row->SetActive(true);
        if (ParseItemAction) ParseItemAction(item, view);
        return true;
    }
    template <typename T, typename V>
    static bool AppendListView(engine::Transform* _itemsHolder, const T& item,
                               const std::function<void(const T&, V*)>& ParseItemAction, const engine::Prefab& row) {
        return AppendListView<T, V>(_itemsHolder, item, ParseItemAction, FromPrefab(row));
    }

    // One view per item, in item order: child i for the items the holder has children for,
    // new rows named "<child 0>-Clone-<i>" for the rest. Items whose row has no V are skipped.
    // Children past the last item are deactivated.
    template <typename T, typename V>
    static std::vector<V*> ParseListView(engine::Transform* _itemsHolder, const std::vector<T>& items,
                                         const std::function<void(const T&, V*, int)>& ParseItemAction,
                                         const RowBuilder& makeRow) {
        std::vector<V*> views;
        if (!HasTemplate(_itemsHolder, "ParseListView")) return views;
        const int itemCount = static_cast<int>(items.size());
        const int childCount = _itemsHolder->childCount();
        const std::string templateName = _itemsHolder->GetChild(0)->gameObject()->name();
        for (int i = 0; i < itemCount; ++i) {
            engine::GameObject* row =
                i < childCount ? _itemsHolder->GetChild(i)->gameObject()
                               : MakeRow(_itemsHolder, makeRow, templateName + "-Clone-" + std::to_string(i));
            V* view = row ? row->GetComponent<V>() : nullptr;
            if (!view) continue;
            row->SetActive(true);
            if (ParseItemAction) ParseItemAction(items[static_cast<size_t>(i)], view, i);
            views.push_back(view);
        }
        for (int i = itemCount; i < _itemsHolder->childCount(); ++i)
            _itemsHolder->GetChild(i)->gameObject()->SetActive(false);
        return views;
    }
    template <typename T, typename V>
    static std::vector<V*> ParseListView(engine::Transform* _itemsHolder, const std::vector<T>& items,
                                         const std::function<void(const T&, V*, int)>& ParseItemAction,
                                         const engine::Prefab& row) {
        return ParseListView<T, V>(_itemsHolder, items, ParseItemAction, FromPrefab(row));
    }

private:
    static RowBuilder FromPrefab(const engine::Prefab& row) {
        return [row](engine::Transform* parent) { return row.Instantiate(parent); };
    }
    static bool HasTemplate(engine::Transform* holder, const char* operation);
    // A new row as the holder's last child; `name` empty keeps the builder's name.
    static engine::GameObject* MakeRow(engine::Transform* holder, const RowBuilder& makeRow, const std::string& name);
};
