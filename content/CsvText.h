#pragma once
// The line and cell walk shared by the game's CSV readers (chart CSV, song lists, the
// region song list): lines after the header lines up to the first empty line, and the
// comma-separated cells of a line.
//
// Text is UTF-8. The rule for text that is not: each ill-formed sequence is replaced by
// U+FFFD (one per maximal ill-formed subpart, as Unicode recommends), the rest of the cell and
// the row are kept, and one warning names the line and the cells. The chart reader and the
// content tool's JSON output apply the same rule.
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whether `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// `text` with every ill-formed sequence replaced by U+FFFD. When `badOffsets` is given, it
// receives the offset in `text` of each replaced sequence.
std::string RepairUtf8(std::string_view text, std::vector<size_t>* badOffsets = nullptr);

// Calls `line` with each line of `text` after the first `headerLines`, and stops at the
// first empty line. A line holding invalid UTF-8 is repaired by the rule above (and logged
// with its line number) before `line` sees it.
void ForEachCsvLine(std::string_view text, int headerLines, const std::function<void(std::string_view line)>& line);

// Fills `cells` with the first cells of `line` (a last cell keeps any further text up to
// its comma) and returns how many the line has, at most cells.size().
size_t SplitCsvCells(std::string_view line, std::span<std::string_view> cells);

// One note row of a chart CSV: up to ten cells.
struct ChartCsvCells {
    std::array<std::string_view, 10> cell{};
    size_t count = 0;  // cells present on the line; the rest are left to the reader's defaults
    size_t line = 0;   // line number in the text, from 1
    bool Has(size_t column) const { return column < count; }
    std::string_view operator[](size_t column) const { return cell[column]; }
};

// Calls `row` with every note row of chart CSV text (two header lines).
void ForEachChartCsvRow(std::string_view text, const std::function<void(const ChartCsvCells& cells)>& row);
