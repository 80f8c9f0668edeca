#pragma once
// The commit base of the stored records: a change marks a field index, and the owner's
// per-frame commit tick says when the marked parts are due to be written, at most about
// once a second. The record does not write itself: whoever owns it and calls the tick
// writes it (the player record's store lives in the app shell), so no record keeps a
// pointer to anything that may be gone by then.
#include <algorithm>
#include <cstddef>
#include <vector>

class AutoCommitData {
public:
    static constexpr float COMMIT_INTERVAL = 1.0f;

    explicit AutoCommitData(int numOfField)
        : _changed(static_cast<size_t>(numOfField > 0 ? numOfField : 0), false),
          _numOfField(numOfField > 0 ? numOfField : 0) {}
    virtual ~AutoCommitData() = default;
    AutoCommitData(const AutoCommitData&) = default;
    AutoCommitData& operator=(const AutoCommitData&) = default;

    // Marks the field index changed; it is written by a later tick.
    void SaveAfterAMoment(int field) {
        if (field >= 0 && field < _numOfField) _changed[static_cast<size_t>(field)] = true;
        _needSaveLocalData = true;
    }
    bool IsChanged(int field) const {
        return field >= 0 && field < _numOfField && _changed[static_cast<size_t>(field)];
    }
    bool NeedSave() const { return _needSaveLocalData; }
    int NumOfField() const { return _numOfField; }
    void ClearChanged() { _changed.assign(_changed.size(), false); }
    // Forgets the pending changes (after a write that did not go through the tick).
    void ClearPending() {
        _needSaveLocalData = false;
        ClearChanged();
    }

    // The commit tick, once per frame with the frame's time step. The timer runs while
    // nothing changes, so the first change after a quiet second is due at the next frame,
    // and later changes gather until a full second has passed since that write. True when
    // the marked parts are due now: the caller writes them and clears the marks.
    [[nodiscard]] bool CommitTick(float deltaSeconds) {
        // Capped: only "more than a second" matters, and a capped sum keeps its precision
        // however long the app runs.
        _timeElapsed_Save = std::min(_timeElapsed_Save + deltaSeconds, 2.0f * COMMIT_INTERVAL);
        if (_timeElapsed_Save > COMMIT_INTERVAL && _needSaveLocalData) {
            _needSaveLocalData = false;
            _timeElapsed_Save = 0.0f;
            return true;
        }
        return false;
    }

private:
    bool _needSaveLocalData = false;
    float _timeElapsed_Save = 0.0f;
    std::vector<bool> _changed;
    int _numOfField = 0;
};
