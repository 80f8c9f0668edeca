#pragma once
// The line and cell walk shared by the game's CSV readers (chart CSV, song lists, the
// region song list): lines after the header lines up to the first empty line, and the
// comma-separated cells of a line.
#include <array>
#include <functional>
#include <span>
#include <string_view>

// Calls `line` with each line of `text` after the first `headerLines`, and stops at the
// first empty line.
void ForEachCsvLine(std::string_view text, int headerLines, const std::function<void(std::string_view line)>& line);

// Fills `cells` with the first cells of `line` (a last cell keeps any further text up to
// its comma) and returns how many the line has, at most cells.size().
size_t SplitCsvCells(std::string_view line, std::span<std::string_view> cells);

// One note row of a chart CSV: up to ten cells.
struct ChartCsvCells {
    std::array<std::string_view, 10> cell{};
    size_t count = 0;  // cells present on the line; the rest are left to the reader's defaults
    bool Has(size_t column) const { return column < count; }
    std::string_view operator[](size_t column) const { return cell[column]; }
};

// Calls `row` with every note row of chart CSV text (two header lines).
void ForEachChartCsvRow(std::string_view text, const std::function<void(const ChartCsvCells& cells)>& row);
