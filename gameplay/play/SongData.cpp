/*
 * Lists a chart's notes as raw pointers and finds one by id with a linear search.
 */
#include "gameplay/play/SongData.h"

#include "content/ConfigNote.h"
#include "content/ConfigNotes.h"

SongData::SongData(std::shared_ptr<ConfigNotes> chart_, std::shared_ptr<engine::AudioClip> music)
    : Music(std::move(music)), chart(std::move(chart_)) {
    // Without a chart Notes stays empty and GetNote returns null.
    if (!chart) return;
    Notes = chart->Records.Pointers();
}

ConfigNote* SongData::GetNote(int32_t nodeId) const {
    for (ConfigNote* note : Notes)
        if (note && note->ID == nodeId) return note;
    return nullptr;
}
