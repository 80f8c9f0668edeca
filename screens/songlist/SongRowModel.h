#pragma once
// The row model of one song in a song list (SongItemView::Data), shared by the list view, its
// rows, the search and the preview player; and the list order rule.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/GameEnums.h"
#include "content/CfgSong.h"

class SongItemView;

struct SongRowModel {
    int index = 0;  // position of the song in the list's request, from 0
    std::shared_ptr<CfgSong> songCfg;
    SongState state = SongState::Collected;
    Prize reachedPrize = Prize::Star_0;
    std::function<void(SongItemView&)> onClickPlay;
    std::function<void(SongItemView&)> onClickPlayShort;
    std::function<void(SongItemView&)> onClickStopShort;
    std::function<void(int32_t songId, bool isOn)> onToggleFavorite;

    int32_t SongId() const { return songCfg ? songCfg->ID : -1; }
};

// Rows in state Collected first, then the others; within each group ascending catalogue
// priority; equal keys keep their order.
void SortByListOrder(std::vector<SongRowModel*>& rows);
