/*
 * Gives fuzz targets the pieces to state a property and stop when it fails. A target cuts its
 * input with SplitFields, reads bytes as lines with FileLines, and compares the lines before and
 * after an edit. The comparisons only return an answer; the process ends when a target passes a
 * false one to Require. No state is kept between calls.
 */
#include "fuzz/fuzz_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "project/line_list.h"

void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "quillory fuzz: property broken: %s\n", property);
        std::abort();
    }
}

bool HoldsTerminalControl(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for C0 controls
        // without this cast.
        const auto byte = static_cast<unsigned char>(text[at]);
        // Past the end this gives 0, which no range below accepts, so a sequence cut short is not
        // reported.
        const auto next = [&](std::size_t ahead) {
            return at + ahead < text.size() ? static_cast<unsigned char>(text[at + ahead]) : 0;
        };
        const bool c0 = byte < 0x20 && byte != '\n';
        const bool c1 = byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F;
        const bool reordering =
            byte == 0xE2 && ((next(1) == 0x80 && next(2) >= 0xA8 && next(2) <= 0xAE) ||
                             (next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9));
        if (c0 || byte == 0x7F || c1 || reordering) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> SplitFields(std::string_view input, std::size_t count) {
    std::vector<std::string> fields;
    while (fields.size() + 1 < count) {
        const std::size_t nul = input.find('\0');
        if (nul == std::string_view::npos) {
            break;
        }
        fields.emplace_back(input.substr(0, nul));
        input.remove_prefix(nul + 1);
    }
    // With count 2, "a NUL b NUL c" gives "a" and "b NUL c"; with count 3, "a" alone gives "a" and
    // two empty fields.
    fields.emplace_back(input);
    fields.resize(count);
    return fields;
}

Lines FileLines(std::string_view bytes) {
    Lines lines;
    ForEachFileLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

bool KeepsInOrder(const Lines& before, const Lines& after, Lines& added) {
    // Taking the first match each time finds the order whenever there is one, and what is left
    // over is the same lines, whichever matches were taken.
    std::size_t kept = 0;
    added.clear();
    for (const std::string& line : after) {
        if (kept < before.size() && line == before[kept]) {
            ++kept;
        } else {
            added.push_back(line);
        }
    }
    return kept == before.size();
}

bool IsBlockInserted(const Lines& before, const Lines& after, const Lines& block, std::size_t& at) {
    // The equal sizes also keep the mismatch and equal calls below inside `after`.
    if (after.size() != before.size() + block.size()) {
        return false;
    }
    // The block starts within the common beginning and ends where the common end begins.
    const auto head = std::mismatch(before.begin(), before.end(), after.begin());
    const auto tail = std::mismatch(before.rbegin(), before.rend(), after.rbegin());
    const std::size_t prefix = std::size_t(head.first - before.begin());
    const std::size_t suffix = std::size_t(tail.first - before.rbegin());
    const std::size_t first = before.size() > suffix ? before.size() - suffix : 0;
    // From {a, b} to {a, x, b}, prefix and suffix are both 1, so only index 1 is tried. If they
    // cover less than `before`, the range is empty. Among several fitting places the lowest wins.
    for (std::size_t index = first; index <= prefix; ++index) {
        if (std::equal(block.begin(), block.end(), after.begin() + std::ptrdiff_t(index))) {
            at = index;
            return true;
        }
    }
    return false;
}
