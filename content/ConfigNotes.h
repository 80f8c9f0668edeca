#pragma once
// The chart model of one play: the chart's notes in play order.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "content/ChartBytes.h"
#include "content/ConfigNote.h"

// The play list of a chart model. Iterating gives the notes themselves (ConfigNote&); the
// notes live in the model's store, so addresses stay valid while the model lives.
class ConfigNoteList {
public:
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = ConfigNote;
        using difference_type = std::ptrdiff_t;
        using pointer = ConfigNote*;
        using reference = ConfigNote&;

        iterator() = default;
        explicit iterator(std::vector<ConfigNote*>::const_iterator it) : it_(it) {}
        reference operator*() const { return **it_; }
        pointer operator->() const { return *it_; }
        reference operator[](difference_type n) const { return *it_[n]; }
        iterator& operator++() {
            ++it_;
            return *this;
        }
        iterator operator++(int) {
            iterator t = *this;
            ++it_;
            return t;
        }
        iterator& operator--() {
            --it_;
            return *this;
        }
        iterator operator--(int) {
            iterator t = *this;
            --it_;
            return t;
        }
        iterator& operator+=(difference_type n) {
            it_ += n;
            return *this;
        }
        iterator& operator-=(difference_type n) {
            it_ -= n;
            return *this;
        }
        friend iterator operator+(iterator a, difference_type n) { return a += n; }
        friend iterator operator+(difference_type n, iterator a) { return a += n; }
        friend iterator operator-(iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) { return a.it_ - b.it_; }
        friend bool operator==(const iterator& a, const iterator& b) { return a.it_ == b.it_; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.it_ <=> b.it_; }

    private:
        std::vector<ConfigNote*>::const_iterator it_;
    };

    iterator begin() const { return iterator(notes.begin()); }
    iterator end() const { return iterator(notes.end()); }
    size_t size() const { return notes.size(); }
    bool empty() const { return notes.empty(); }
    ConfigNote& operator[](size_t i) const { return *notes[i]; }
    ConfigNote& front() const { return *notes.front(); }
    ConfigNote& back() const { return *notes.back(); }
    // The notes as pointers, in play order.
    const std::vector<ConfigNote*>& Pointers() const { return notes; }

    std::vector<ConfigNote*> notes;
};

class ConfigNotes {
public:
    ConfigNoteList Records;
    float Speed = 0.0f;
    std::vector<float> SpeedRate;

    // An empty model.
    ConfigNotes() = default;
    // The model of an encrypted chart. When the bytes are no chart made with the chart key,
    // the failure is logged and the model is empty (IsValid() false).
    ConfigNotes(std::span<const uint8_t> bytes, float speed, std::span<const float> speedRates, float balance);
    // The model of a chart in either form the song fetch hands out (see ChartBytes.h).
    ConfigNotes(const ChartBytes& chart, float speed, std::span<const float> speedRates, float balance);

    ConfigNotes(const ConfigNotes&) = delete;
    ConfigNotes& operator=(const ConfigNotes&) = delete;

    // Whether the chart bytes were decrypted and decoded.
    bool IsValid() const { return valid; }
    bool IsContainSwipeNote() const;
    bool IsContainHoldNote() const;
    bool IsContainHoldSwipeNote() const;
    // The first note of the play list with that id, or null.
    ConfigNote* FindByID(int32_t id) const;
    // Every lane-switch note becomes a switch note ending in a downward swipe.
    void Development();
    // The play list from the sample text chart of the resources folder.
    void LoadFromResources();

    // Shifts every time by `balance` (unless it is 100 or more) and shortens held notes by a
    // note view's length at their stage's travel speed.
    static void Balance(std::span<ConfigNote* const> notes, float balance, float speed,
                        std::span<const float> speedRate);

    // Takes ownership of a note and returns its lasting address (used by the chart readers).
    ConfigNote* Adopt(ConfigNote note);
    // Room for `count` more notes in one block, so that a chart is stored in one allocation.
    void Reserve(size_t count);

private:
    // The passes after reading: balance, then the overlap pass; `notes` nothing: the read failed.
    void Finish(std::optional<std::vector<ConfigNote*>> notes, float speed, std::span<const float> speedRates,
                float balance);

    // Every note made for this model, those the passes dropped included, so that twin links
    // into dropped notes stay valid.
    // Blocks never grow past their reserved size, so addresses stay put.
    std::vector<std::vector<ConfigNote>> store;
    bool valid = false;

    friend class CsvConfigNotesMapping;
};
