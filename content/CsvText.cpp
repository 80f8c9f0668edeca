#include "content/CsvText.h"

void ForEachCsvLine(std::string_view text, int headerLines, const std::function<void(std::string_view line)>& line) {
    size_t lineStart = 0;
    for (int lineIndex = 0; lineStart <= text.size(); ++lineIndex) {
        size_t lineEnd = text.find('\n', lineStart);
        const bool last = lineEnd == std::string_view::npos;
        if (last) lineEnd = text.size();
        const std::string_view current = text.substr(lineStart, lineEnd - lineStart);
        if (lineIndex >= headerLines) {
            if (current.empty()) break;
            line(current);
        }
        if (last) break;
        lineStart = lineEnd + 1;
    }
}

size_t SplitCsvCells(std::string_view line, std::span<std::string_view> cells) {
    size_t count = 0;
    size_t cellStart = 0;
    while (count < cells.size()) {
        size_t cellEnd = line.find(',', cellStart);
        const bool lastCell = cellEnd == std::string_view::npos;
        if (lastCell) cellEnd = line.size();
        cells[count++] = line.substr(cellStart, cellEnd - cellStart);
        if (lastCell) break;
        cellStart = cellEnd + 1;
    }
    return count;
}

void ForEachChartCsvRow(std::string_view text, const std::function<void(const ChartCsvCells& cells)>& row) {
    ForEachCsvLine(text, 2, [&row](std::string_view line) {
        ChartCsvCells cells;
        cells.count = SplitCsvCells(line, cells.cell);
        row(cells);
    });
}
