/*
 * Keeps one option row selected and answers with it shortly after a tap. Show wires the rows and
 * marks the caller's current filter, OnTapARow moves the mark and sets a timer, and Answer reports
 * the marked row.
 */
#include "screens/songlist/FilterPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Timers.h"
#include "screens/songlist/FilterOptionView.h"

void FilterPanel::Show(Data data) {
    _data = std::move(data);
    for (auto& row : _rows) {
        FilterOptionView* option = row.get();
        if (!option) continue;
        option->OnTap = [this](FilterOptionView& o) { OnTapARow(o); };
        const auto& notify = _data.notifyGenres;
        option->DisplayNotify(std::find(notify.begin(), notify.end(), option->genre()) != notify.end());
    }
    SetSelecting(_data.selectingGenre, _data.selectingDifficulty);
    gameObject()->SetActive(true);
}

void FilterPanel::SetSelecting(Genre genre, Difficulty difficulty) {
    for (auto& row : _rows) {
        FilterOptionView* option = row.get();
        if (!option) continue;
        const bool match = option->IsMatch(genre, difficulty);
        option->SetSelecting(match);
        // If several rows match, all look selected but the last one is remembered.
        if (match) _curSelecting = option;
    }
}

void FilterPanel::OnTapARow(FilterOptionView& option) {
    // Off before on, so tapping the already selected row leaves it selected.
    if (FilterOptionView* previous = _curSelecting.get()) previous->SetSelecting(false);
    _curSelecting = &option;
    option.SetSelecting(true);
    engine::Timers::Set(this, ANSWER_DELAY, this, &FilterPanel::Answer);
}

// Reads the selection when the timer fires, so a later tap in between decides the answer.
void FilterPanel::Answer() {
    FilterOptionView* option = _curSelecting.get();
    if (option && _data.onSelected) _data.onSelected(option->genre(), option->difficulty());
}
