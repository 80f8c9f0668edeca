#pragma once
// The segment copies of one switch view: a template object kept inactive, and copies of it
// made under the template's parent when no earlier copy is free. A copy is free while its
// object is inactive; the pool keeps every copy it made for the life of the view.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

template <typename TSub>
class SwitchSubPool {
public:
    // Scene values: the template object and the name of the template that builds it.
    engine::WeakRef<TSub> templ;
    std::string templateName;

    SwitchSubPool() { copies_.reserve(16); }

    // A free copy (still inactive), or null when the template cannot be copied.
    TSub* Take() {
        for (const auto& weak : copies_)
            if (TSub* sub = weak.get())
                if (!sub->gameObject()->activeSelf()) return sub;
        TSub* original = templ.get();
        if (!original || templateName.empty()) return nullptr;
        engine::GameObject* go = engine::Templates::Instantiate(templateName, original->transform()->parent());
        TSub* sub = go ? go->template GetComponent<TSub>() : nullptr;
        if (!sub) return nullptr;
        go->SetActive(false);
        copies_.emplace_back(sub);
        go->SetName(original->gameObject()->name() + "_" + std::to_string(copies_.size()));
        return sub;
    }

    // The template and every copy made so far, inactive.
    void HideAll() {
        if (TSub* original = templ.get()) original->gameObject()->SetActive(false);
        for (const auto& weak : copies_)
            if (TSub* sub = weak.get()) sub->gameObject()->SetActive(false);
    }

    const std::vector<engine::WeakRef<TSub>>& Copies() const { return copies_; }

private:
    std::vector<engine::WeakRef<TSub>> copies_;
};
