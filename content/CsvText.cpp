/*
 * Walks CSV text line by line and cell by cell, mending broken UTF-8 on the way. The chart row
 * walk rests on the line walk, which checks a line's encoding before handing it on, and then
 * splits the line into cells. Checking and repairing share one scheme: a fast skip over plain
 * ASCII, then a decoder that judges the one sequence at the current offset. Lines and cells are
 * passed as views, into the caller's text or into a buffer that lasts only for the walk, so a
 * callback must copy what it keeps.
 */
#include "content/CsvText.h"

#include <cstdint>
#include <cstring>

#include "base/core/MyDebug.h"

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// The length of the well-formed sequence at `at`, or 0 when it is ill-formed; `bad` then
// receives the length of its maximal ill-formed subpart (at least 1).
size_t SequenceAt(std::string_view s, size_t at, size_t& bad) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests below.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t b0 = byte(at);
    size_t need = 0;
    uint8_t lo = 0x80;
    uint8_t hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        // Stray continuation bytes, 0xC0 and 0xC1 (overlong only) and 0xF5 and up can start no
        // sequence.
        bad = 1;
        return 0;
    }
    size_t k = 1;
    for (; k <= need; ++k) {
        if (at + k >= s.size()) break;
        const uint8_t b = byte(at + k);
        if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) break;
    }
    if (k > need) return need + 1;
    // The k bytes before the break form the bad part; the breaking byte is judged afresh. E2 82 41
    // gives 2, so the 41 survives as "A"; ED A0 80 fails at its second byte and gives 1.
    bad = k;
    return 0;
}

// The offset of the first byte that is no plain ASCII, or s.size().
size_t FirstNonAscii(std::string_view s, size_t from) {
    size_t i = from;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, s.data() + i, 8);
        // One test covers eight bytes, in either byte order; the loop below finds the exact
        // offset.
        if (word & 0x8080808080808080ull) break;
    }
    for (; i < s.size(); ++i)
        if (static_cast<uint8_t>(s[i]) & 0x80) return i;
    return s.size();
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    size_t i = FirstNonAscii(text, 0);
    while (i < text.size()) {
        if (!(static_cast<uint8_t>(text[i]) & 0x80)) {
            i = FirstNonAscii(text, i);
            continue;
        }
        size_t bad = 0;
        const size_t n = SequenceAt(text, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string RepairUtf8(std::string_view text, std::vector<size_t>* badOffsets) {
    std::string out;
    out.reserve(text.size() + 8);
    size_t i = 0;
    while (i < text.size()) {
        const size_t plain = FirstNonAscii(text, i);
        out.append(text.substr(i, plain - i));
        i = plain;
        if (i >= text.size()) break;
        size_t bad = 0;
        const size_t n = SequenceAt(text, i, bad);
        if (n) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            if (badOffsets) badOffsets->push_back(i);
            out.append(REPLACEMENT);
            i += bad;
        }
    }
    return out;
}

void ForEachCsvLine(std::string_view text, int headerLines, const std::function<void(std::string_view line)>& line) {
    size_t lineStart = 0;
    std::string repaired;
    // The <= lets text ending in a newline yield one last empty line.
    for (int lineIndex = 0; lineStart <= text.size(); ++lineIndex) {
        const void* found =
            lineStart < text.size() ? std::memchr(text.data() + lineStart, '\n', text.size() - lineStart) : nullptr;
        const bool last = found == nullptr;
        const size_t lineEnd = last ? text.size() : static_cast<size_t>(static_cast<const char*>(found) - text.data());
        std::string_view current = text.substr(lineStart, lineEnd - lineStart);
        if (lineIndex >= headerLines) {
            if (current.empty()) break;
            if (!IsValidUtf8(current)) {
                std::vector<size_t> bad;
                repaired = RepairUtf8(current, &bad);
                std::string cells;
                size_t lastCell = 0;
                for (size_t at : bad) {
                    size_t cell = 1;
                    // Cells count from 1 by the commas before the offset: in "a,b\xFF" the bad
                    // byte at 3 follows one comma, so cell 2.
                    for (size_t k = 0; k < at; ++k) cell += current[k] == ',';
                    // Offsets ascend, so repeats of a cell are adjacent.
                    if (cell == lastCell) continue;
                    cells += (cells.empty() ? "" : ", ") + std::to_string(cell);
                    lastCell = cell;
                }
                MyDebug::LogWarning("Line " + std::to_string(lineIndex + 1) + ": invalid UTF-8 in cell " + cells +
                                    " replaced with U+FFFD");
                current = repaired;
            }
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
        // After a trailing comma this equals line.size(), which yields a final empty cell: "a,b,"
        // has three.
        cellStart = cellEnd + 1;
    }
    return count;
}

void ForEachChartCsvRow(std::string_view text, const std::function<void(const ChartCsvCells& cells)>& row) {
    size_t lineNumber = 2;
    ForEachCsvLine(text, 2, [&row, &lineNumber](std::string_view line) {
        ChartCsvCells cells;
        cells.count = SplitCsvCells(line, cells.cell);
        cells.line = ++lineNumber;
        row(cells);
    });
}
