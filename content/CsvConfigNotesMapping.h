#pragma once
// The chart reading passes: encrypted chart to ordered notes, lane codes, twins, stages, the
// balance pass and the overlap pass. Lists are of notes owned by a ConfigNotes.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "content/ConfigNote.h"

struct ChartCsvCells;

class ConfigNotes;

class CsvConfigNotesMapping {
public:
    // The sample text chart of the resources folder.
    static constexpr const char* RESOURCE_PATH = "Configs/SampleTextChart";
    // Length along the lane allowed for a standard and for a mini note view.
    static constexpr float haftStandardHeight = 0.706695f;
    static constexpr float haftMiniHeight = 0.35f;
    static constexpr float STANDARD_HEIGHT = 1.41339f;
    // Notes of one lane closer than this, in seconds, count as the same note.
    static constexpr float SAME_TIME = 0.001f;
    static constexpr int32_t MAX_STAGES = 5;

    // Decrypt and decode a chart into notes owned by `owner`: ordered by time, neighbour
    // duplicates removed, twins and stages filled. Nothing when the bytes are no chart.
    static std::optional<std::vector<ConfigNote*>> Parse(std::span<const uint8_t> bytes, ConfigNotes& owner);
    // The same notes from the chart CSV text the encrypted chart is made of (ten columns,
    // column 9 the switch path); nothing when the text holds more notes than a chart may.
    static std::optional<std::vector<ConfigNote*>> ParseChartCsv(std::string_view text, ConfigNotes& owner);
    // The text chart (no switch column, VFX in column 9): ordered and deduplicated only.
    static std::vector<ConfigNote*> Parse(std::string_view text, ConfigNotes& owner);
    static NoteType ParseLane(std::string_view text);
    // Columns 0 to 8 of a chart row (id, sound, time, three durations, three lanes), which both
    // kinds of chart CSV have; column 9 is the caller's (the switch path or the VFX).
    static void ReadNoteCells(const ChartCsvCells& cells, ConfigNoteRecord& record);
    static void FillTwinNotes(std::span<ConfigNote* const> notes);
    static void FillStageNotes(std::span<ConfigNote* const> notes);
    static std::vector<ConfigNote*> ReadFromResources(ConfigNotes& owner);

    static std::vector<ConfigNote*> PreventOverlapNotes(const std::vector<ConfigNote*>& notes, float speed,
                                                        std::span<const float> speedRate, bool isBeatScore);
    static void PreventOverlapLane(std::vector<ConfigNote*>& notes, float baseSpeed, std::span<const float> speedRate,
                                   bool isBeatScore);
    static float GetNoteViewHeight(const ConfigNote& note, float speed);
    static float CalDistance(const ConfigNote& a, const ConfigNote& b, float speed);
    static float GetHaftHeight(const ConfigNote& note);

private:
    // Stable order by time, then neighbour duplicates on one lane dropped with a warning.
    static void OrderAndDeduplicate(std::vector<ConfigNote*>& notes);
    // The rows a chart reader hands over, adopted by `owner`, through the passes above; nothing
    // when the reader fails.
    template <typename Read>
    static std::optional<std::vector<ConfigNote*>> ReadNotes(ConfigNotes& owner, const Read& read);
};
