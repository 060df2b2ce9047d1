// CLineList: reading a file's bytes into lines, writing them back, and Split.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_folder.h"
#include "project/line_list.h"
#include "testkit/file_access.h"

namespace {

/// The bytes with every CR LF pair as a line feed alone: what the lines give back once joined.
std::string WithoutCarriageReturnsBeforeLineFeeds(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
            text += bytes[i];
        }
    }
    return text;
}

void CheckLinesOfBytes(std::string_view bytes, const Lines& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        Require(line.find('\n') == std::string::npos, "no line holds a line feed");
        joined += line;
        joined += '\n';
    }
    // The last line needs no line end, and a line end at the very end gives no empty line.
    if (!bytes.empty() && bytes.back() != '\n' && !joined.empty()) {
        joined.pop_back();
    }
    Require(joined == WithoutCarriageReturnsBeforeLineFeeds(bytes),
            "the lines joined with line feeds are the bytes less the CR before each LF");
}

void CheckSearches(const CLineList& list) {
    Require(list.FindSubstring("", list.Count()) == -1, "a search from past the end finds nothing");
    if (list.IsEmpty()) {
        Require(list.FindLine("") == -1, "nothing is found in an empty list");
        return;
    }
    Require(list.FindSubstring("", 0) == 0, "the empty text is in the first line");
    const int last = list.Count() - 1;
    const int found = list.FindLine(list.At(last));
    Require(found >= 0 && found <= last && list.At(found) == list.At(last),
            "FindLine finds a line equal to the one looked for, no later than it");
    for (int i = 0; i < found; ++i) {
        Require(list.At(i) != list.At(last), "FindLine finds the first equal line");
    }
}

/// ReadLines and WriteLines on real files, which the pure line cutting above does not reach.
void CheckFileRoundTrip(const std::string& bytes, const Lines& lines) {
    static const auto folder = MakeFuzzFolder();
    Require(!folder->Write("input.txt", bytes).empty(), "the input can be stored");
    CLineList list;
    list.Append("kept");
    std::string error;
    Require(list.ReadLines(folder->File("input.txt"), error), "a plain file can be read");
    Require(list.Count() == int(lines.size()) + 1 && list.At(0) == "kept",
            "ReadLines appends after the lines already there");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Require(list.At(int(i) + 1) == lines[i], "ReadLines gives the lines of the bytes");
    }

    CLineList read;
    for (const std::string& line : lines) {
        read.Append(line);
    }
    Require(read.WriteLines(folder->File("written.txt"), error), "a plain file can be written");
    std::string written;
    Require(ReadBytes(folder->File("written.txt"), written), "the written file can be read back");
    std::string expected;
    for (const std::string& line : lines) {
        expected += line + "\r\n";
    }
    Require(written == expected, "WriteLines puts CR LF after every line");
    CLineList again;
    Require(again.ReadLines(folder->File("written.txt"), error) && again.Lines() == lines,
            "written lines read back as they were");
}

/// The first byte says how many of the next bytes (0 to 3) are delimiters; the rest is cut.
void CheckSplit(std::string_view input) {
    if (input.empty()) {
        return;
    }
    const std::size_t count = std::size_t(static_cast<unsigned char>(input[0]) % 4);
    const std::string_view delimiters = input.substr(1, count);
    const std::string_view text = input.substr(1 + delimiters.size());
    CLineList pieces;
    pieces.Append("old");
    pieces.Split(text, delimiters);

    std::size_t cuts = 0;
    for (const char c : text) {
        cuts += delimiters.find(c) != std::string_view::npos ? 1 : 0;
    }
    const bool endsInDelimiter =
        !text.empty() && delimiters.find(text.back()) != std::string_view::npos;
    const std::size_t expected = text.empty() ? 0 : cuts + (endsInDelimiter ? 0 : 1);
    Require(pieces.Count() == int(expected),
            "one piece per delimiter, and one after the last unless the text ends there");

    // Walking the text piece by piece, a delimiter stands between every two of them.
    std::size_t at = 0;
    for (const std::string& piece : pieces.Lines()) {
        Require(piece.find_first_of(delimiters) == std::string::npos, "no piece holds a delimiter");
        Require(text.substr(at, piece.size()) == piece, "the pieces are the text in order");
        at += piece.size();
        if (at < text.size()) {
            Require(delimiters.find(text[at]) != std::string_view::npos,
                    "a delimiter follows every piece but the last");
            ++at;
        }
    }
    Require(at == text.size(), "the pieces and delimiters make up the whole text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = InputText(data, size);
    const Lines lines = FileLines(bytes);
    CheckLinesOfBytes(bytes, lines);

    CLineList list;
    for (const std::string& line : lines) {
        list.Append(line);
    }
    CheckSearches(list);

    // Files cost a hundred times the rest: one input in sixteen, the first always, so that
    // the rerun of a saved input takes the same path.
    static std::size_t runs = 0;
    if (runs++ % 16 == 0) {
        CheckFileRoundTrip(std::string(bytes), lines);
    }
    CheckSplit(bytes);
    return 0;
}
