/*
 * Looks keys up in a public map that the test fills. A load copies the entry into a Handle, and
 * the handle works out its state from the frame count whenever it is asked, so nothing has to be
 * ticked. Handles report their release back through a raw pointer, so the store must still exist
 * when they are released. Make counts and keeps the handles it creates, which lets a test inspect
 * or alter them later.
 */
#pragma once
// An addressable store for tests: a catalogue of entries that finish a given number of frames
// after they are asked for, on the virtual clock. It records every load and counts the
// handles it gave out that were never released.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "base/assets/AddressableStore.h"
#include "engine/core/Time.h"

class FakeAddressableStore : public AddressableStore {
public:
    // Error finishes with an error text; NotSucceeded fails too but leaves the text empty, so a
    // caller's handling of the status can be checked apart from its handling of the message.
    enum class Outcome { Succeed, Error, NotSucceeded };

    struct Entry {
        std::any asset;  // std::shared_ptr<T>, or for labels std::vector<std::shared_ptr<T>>
        // Empty means that a load is not refused for its type. For labels it is the element type,
        // not the vector.
        std::optional<std::type_index> type;
        Outcome outcome = Outcome::Succeed;
        int frames = 2;  // frames until done
        std::vector<std::string> locations;
    };

    class Handle : public AddressableHandle {
    public:
        Handle(FakeAddressableStore* store, Entry entry, bool known)
            : store_(store), entry_(std::move(entry)), known_(known), start_(engine::Time::frameCount()) {}
        bool IsValid() const override { return !released_; }
        // With frames = 2, a handle made in frame 10 is done from frame 12 on; in frame 11
        // PercentComplete gives 0.5.
        bool IsDone() const override { return engine::Time::frameCount() >= start_ + entry_.frames; }
        float PercentComplete() const override {
            if (IsDone() || entry_.frames <= 0) return 1.0f;
            return static_cast<float>(engine::Time::frameCount() - start_) / static_cast<float>(entry_.frames);
        }
        AddressableStatus Status() const override {
            if (!IsDone()) return AddressableStatus::None;
            return Succeeded() ? AddressableStatus::Succeeded : AddressableStatus::Failed;
        }
        std::any Result() const override { return Succeeded() ? resultOverride_.value_or(entry_.asset) : std::any{}; }
        std::string Error() const override {
            if (!IsDone() || Succeeded() || entry_.outcome == Outcome::NotSucceeded) return {};
            return "invalid key";
        }
        void Release() override {
            if (released_) return;
            released_ = true;
            ++store_->releases;
        }
        void SetResult(std::any result) { resultOverride_ = std::move(result); }

    private:
        bool Succeeded() const { return known_ && entry_.outcome == Outcome::Succeed; }
        FakeAddressableStore* store_;
        Entry entry_;
        bool known_;
        int64_t start_;
        bool released_ = false;
        // Being optional, it can tell "not set" from a result set to an empty any.
        std::optional<std::any> resultOverride_;
    };

    struct Load {
        std::string key;
        double time;
    };

    AddressableHandlePtr InitializeAsync() override {
        ++initializations;
        return std::make_shared<Handle>(this, Entry{{}, {}, Outcome::Succeed, 1, {}}, true);
    }
    AddressableHandlePtr LoadAssetAsync(const std::string& key, std::type_index type) override {
        // Noted before the lookup, so LoadsOf counts loads that fail as well.
        loads.push_back({key, engine::Time::timeAsDouble()});
        auto it = entries.find(key);
        if (it == entries.end()) return Make(Entry{{}, {}, Outcome::Error, 1, {}}, false);
        // A copy, so the forced error below stays out of the catalogue and the next load with the
        // right type still works.
        Entry e = it->second;
        // Asked as another type than the catalogue holds: the store fails the load.
        if (e.type && *e.type != type) e.outcome = Outcome::Error;
        return Make(e, true);
    }
    AddressableHandlePtr LoadAssetsAsync(const std::string& label, std::type_index type) override {
        // The prefix keeps labels and addresses apart in the one map; in loads, a label "configs"
        // shows up as "label/configs".
        return LoadAssetAsync("label/" + label, type);
    }
    AddressableHandlePtr LoadResourceLocationsAsync(const std::string& key) override {
        lookups.push_back(key);
        auto it = entries.find(key);
        // An unknown key still succeeds, with an empty list of locations.
        Entry e{};
        e.frames = 1;
        if (it != entries.end()) e.locations = it->second.locations;
        auto handle = Make(e, true);
        handle->SetResult(e.locations);
        return handle;
    }
    AddressableHandlePtr LoadLocationAsync(const std::string& location) override {
        locationLoads.push_back(location);
        return Make(Entry{std::make_shared<int>(1), {}, Outcome::Succeed, 1, {}}, true);
    }

    // Adding a key again replaces its entry; handles already given out keep their own copy.
    template <typename T>
    void Add(const std::string& key, std::shared_ptr<T> asset, int frames = 2) {
        entries[key] = Entry{asset, std::type_index(typeid(T)), Outcome::Succeed, frames, {}};
    }
    template <typename T>
    void AddLabel(const std::string& label, std::vector<std::shared_ptr<T>> assets, int frames = 2) {
        entries["label/" + label] = Entry{assets, std::type_index(typeid(T)), Outcome::Succeed, frames, {}};
    }

    size_t LoadsOf(const std::string& key) const {
        size_t n = 0;
        for (const auto& l : loads) n += l.key == key ? 1 : 0;
        return n;
    }
    // Handles handed out and still held by nobody's release.
    size_t Outstanding() const { return made - releases; }

    std::map<std::string, Entry> entries;
    std::vector<Load> loads;
    std::vector<std::string> lookups;
    std::vector<std::string> locationLoads;
    std::vector<std::shared_ptr<Handle>> handles;
    size_t made = 0;
    int initializations = 0;
    size_t releases = 0;

private:
    std::shared_ptr<Handle> Make(Entry e, bool known) {
        auto h = std::make_shared<Handle>(this, std::move(e), known);
        handles.push_back(h);
        ++made;
        return h;
    }
};
