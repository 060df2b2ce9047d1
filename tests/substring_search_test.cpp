/*
 * Checks a search for many patterns at once, and a holder of a file's lines that can be asked with
 * such a search, against plain std::string::find. The naive helpers supply the expected answers, a
 * seeded generator supplies small texts full of overlaps, and a table adds cases with names. Two
 * kinds of answer are tested: one flag for each pattern over a set of lines, and the indexes of
 * the patterns found in one text. The later tests join lines into file bytes first and change
 * those bytes under the holder, whose answers must follow.
 */
#include "project/substring_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "project/listed_names.h"

namespace {

/// What a plain search of every line says of each pattern.
std::vector<bool> NaiveFind(const std::vector<std::string>& patterns,
                            const std::vector<std::string>& lines) {
    // One flag for each pattern in the order given, repeated ones included. The empty pattern is
    // found in any line, even an empty one, but not where there are no lines.
    std::vector<bool> found;
    for (const std::string& pattern : patterns) {
        bool inSomeLine = false;
        for (const std::string& line : lines) {
            inSomeLine = inSomeLine || line.find(pattern) != std::string::npos;
        }
        found.push_back(inSomeLine);
    }
    return found;
}

/// What a plain search of `text` says: the patterns it contains, the first of equal ones only.
std::vector<std::size_t> NaiveFoundIn(const std::vector<std::string>& patterns,
                                      const std::string& text) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        // True when no equal pattern stands before i: the search over the first i patterns then
        // ends at its own end. With {"ab", "ab"} and the text "cab" just index 0 is returned.
        const bool first =
            std::find(patterns.begin(), patterns.begin() + static_cast<std::ptrdiff_t>(i),
                      patterns[i]) == patterns.begin() + static_cast<std::ptrdiff_t>(i);
        if (first && text.find(patterns[i]) != std::string::npos) {
            found.push_back(i);
        }
    }
    return found;
}

// The views point into `texts`, so the strings must outlive them and stay unchanged.
std::vector<std::string_view> Views(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

std::vector<bool> FastFind(const std::vector<std::string>& patterns,
                           const std::vector<std::string>& lines) {
    return CSubstringSearch(Views(patterns)).FindIn(lines);
}

std::string Shown(const std::vector<std::string>& texts) {
    std::string shown;
    for (const std::string& text : texts) {
        shown += "[";
        for (const char c : text) {
            // A plain char may be signed, and byte E9 would then print as -23 and not 233.
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7F) {
                shown += c;
            } else {
                shown += '\\';
                shown += std::to_string(static_cast<int>(byte));
            }
        }
        shown += "] ";
    }
    return shown;
}

/// Texts over a few letters, so that patterns overlap, share prefixes and suffixes, and
/// stand inside one another often.
class CSmallAlphabet {
public:
    CSmallAlphabet(std::uint32_t seed, std::string letters)
        : random_(seed), letters_(std::move(letters)) {}

    // n must not be 0, as the remainder is then undefined: hence the + 1 and the checks for
    // emptiness in the callers, and `letters` must hold at least one. The standard fixes the
    // numbers of std::mt19937 for a seed but not those of its distributions, so a plain remainder
    // gives the same texts with every library.
    std::size_t Below(std::size_t n) { return random_() % n; }

    std::string Text(std::size_t maxLength) {
        std::string text;
        // The length is drawn once, from 0 to maxLength inclusive, so empty texts occur and test
        // the empty pattern and the empty line.
        for (std::size_t length = Below(maxLength + 1); length > 0; --length) {
            text += letters_[Below(letters_.size())];
        }
        return text;
    }

    std::vector<std::string> Texts(std::size_t maxCount, std::size_t maxLength) {
        std::vector<std::string> texts;
        for (std::size_t count = Below(maxCount + 1); count > 0; --count) {
            texts.push_back(Text(maxLength));
        }
        return texts;
    }

    /// Sometimes a pattern repeated, or a piece cut out of a line, as real names are.
    void MixIn(std::vector<std::string>& patterns, const std::vector<std::string>& lines) {
        if (!patterns.empty() && Below(3) == 0) {
            patterns.push_back(patterns[Below(patterns.size())]);
        }
        if (!lines.empty() && Below(2) == 0) {
            const std::string& line = lines[Below(lines.size())];
            // The start may equal the line's length; the second draw is then Below(1), which is 0,
            // and the piece is empty. The + 1 in the length lets a piece reach the end of the
            // line.
            const std::size_t start = Below(line.size() + 1);
            patterns.push_back(line.substr(start, Below(line.size() - start + 1)));
        }
    }

private:
    std::mt19937 random_;
    std::string letters_;
};

TEST(SubstringSearch, AgreesWithAPlainSearchOnRandomTexts) {
    struct Alphabet {
        std::uint32_t seed;
        std::string letters;
    };
    // The fourth alphabet contains a NUL, so its length has to be given, and its literal is cut in
    // two because the a would otherwise be read as another hex digit of the byte before it. A
    // single letter, as in the third, makes every pattern a prefix and a suffix of the longer
    // ones.
    const std::vector<Alphabet> alphabets = {{1, "ab"},
                                             {2, "abc"},
                                             {3, "a"},
                                             {4, std::string("\x00\xFF"
                                                             "a",
                                                             3)},
                                             {5, "aab\x80"}};
    for (const Alphabet& alphabet : alphabets) {
        CSmallAlphabet random(alphabet.seed, alphabet.letters);
        // One generator runs through all rounds, so a failing round can be repeated only by
        // running those before it too.
        for (int round = 0; round < 3000; ++round) {
            std::vector<std::string> patterns = random.Texts(12, 5);
            const std::vector<std::string> lines = random.Texts(6, 12);
            random.MixIn(patterns, lines);
            ASSERT_EQ(FastFind(patterns, lines), NaiveFind(patterns, lines))
                << "seed " << alphabet.seed << " round " << round << "\npatterns "
                << Shown(patterns) << "\nlines " << Shown(lines);
            // One search serves all lines, so an answer must not depend on the lines asked about
            // before.
            const CSubstringSearch search(Views(patterns));
            for (const std::string& line : lines) {
                ASSERT_EQ(search.FoundIn(line), NaiveFoundIn(patterns, line))
                    << "seed " << alphabet.seed << " round " << round << "\npatterns "
                    << Shown(patterns) << "\nline " << Shown({line});
            }
        }
    }
}

TEST(SubstringSearch, NamedCases) {
    struct Case {
        const char* label;
        std::vector<std::string> patterns;
        std::vector<std::string> lines;
        std::vector<bool> found;
    };
    // Several cases would catch a search that restarts wrongly. In "aaab" the third a does not fit
    // "aab", but the last two still begin it, so the restart must keep them. In "abcy" the longer
    // "abcx" fails at y, though "bc" has already ended inside it. E9 and 69 differ in the top bit
    // alone, so dropping that bit would find a false match.
    const std::vector<Case> cases = {
        {"empty pattern, no lines", {""}, {}, {false}},
        {"empty pattern, one empty line", {""}, {""}, {true}},
        {"empty pattern beside others", {"", "zz", "b"}, {"ab"}, {true, false, true}},
        {"no patterns", {}, {"ab"}, {}},
        {"duplicates answer alike", {"ab", "ab", "x", "x"}, {"cab"}, {true, true, false, false}},
        {"only across a line end", {"ab", "a", "b"}, {"xa", "bx"}, {false, true, true}},
        {"suffix chain",
         {"abcd", "bcd", "cd", "d", "e"},
         {"xabcdx"},
         {true, true, true, true, false}},
        {"suffix found after a failed longer match", {"abcx", "bc"}, {"abcy"}, {false, true}},
        {"restart inside a repeated prefix", {"aab", "ab"}, {"aaab"}, {true, true}},
        {"pattern inside a pattern, only the short one present",
         {"data.htm", "a.htm"},
         {"x a.htm"},
         {false, true}},
        {"long pattern in, its parts too",
         {"data.htm", "a.htm", "ta"},
         {"data.html"},
         {true, true, true}},
        {"letter case counts", {"A.htm", "a.HTM"}, {"a.htm"}, {false, false}},
        {"high bytes",
         {"caf\xE9", "\xC3", "\xE9t\xE9", "\xE9\xE9"},
         {"caf\xE9t\xE9", "\xC3\xA9"},
         {true, true, true, false}},
        {"a high byte does not stand for its low half", {"\x69"}, {"\xE9"}, {false}},
        {"NUL bytes",
         {std::string("a\0b", 3), std::string(1, '\0'), "ab"},
         {std::string("xa\0bx", 5)},
         {true, true, false}},
        {"NUL pattern without NUL in the lines", {std::string(1, '\0')}, {"a", ""}, {false}},
        {"found in a later line", {"q"}, {"a", "b", "xqx"}, {true}},
        {"pattern longer than every line", {"abcdef"}, {"abc", "def"}, {false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FastFind(c.patterns, c.lines), c.found) << c.label;
        for (const std::string& line : c.lines) {
            EXPECT_EQ(CSubstringSearch(Views(c.patterns)).FoundIn(line),
                      NaiveFoundIn(c.patterns, line))
                << c.label << ", line " << Shown({line});
        }
        EXPECT_EQ(NaiveFind(c.patterns, c.lines), c.found) << c.label << " (the table itself)";
    }
}

TEST(SubstringSearch, SearchesViewsOfLinesAsWell) {
    const std::vector<std::string> lines = {"one data.htm", "two"};
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const std::vector<std::string> patterns = {"a.htm", "wo", "one two"};
    EXPECT_EQ(CSubstringSearch(Views(patterns)).FindIn(views),
              (std::vector<bool>{true, true, false}));
}

// A name counts as listed when it stands anywhere inside a line, so "data.htm" also lists "a.htm".
bool NaiveListed(const std::vector<std::string>& lines, const std::string& name) {
    return NaiveFind({name}, lines)[0];
}

/// A file's bytes whose lines are `lines`, with line feeds or carriage returns and line feeds,
/// and a line end after the last line or not (always after an empty last line, which would
/// otherwise be no line).
std::string FileBytesOf(const std::vector<std::string>& lines, bool crlf, bool endLast) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        // For {"a", ""} with endLast false this gives "a\n\n", two lines; without the last test it
        // would be "a\n", which is the line "a" alone.
        if (i + 1 < lines.size() || endLast || lines[i].empty()) {
            bytes += crlf ? "\r\n" : "\n";
        }
    }
    return bytes;
}

TEST(SubstringSearch, AFilesBytesGiveTheAnswersOfItsLines) {
    // Line feeds and blanks among the letters; a carriage return only before a line feed, where
    // it belongs to the line end.
    CSmallAlphabet random(12, "ab\t");
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> patterns = random.Texts(8, 4);
        const std::vector<std::string> lines = random.Texts(6, 8);
        random.MixIn(patterns, lines);
        const bool crlf = random.Below(2) == 0;
        const bool endLast = random.Below(2) == 0;
        ASSERT_EQ(
            CSubstringSearch(Views(patterns)).FindInFileLines(FileBytesOf(lines, crlf, endLast)),
            NaiveFind(patterns, lines))
            << "round " << round << "\npatterns " << Shown(patterns) << "\nlines " << Shown(lines)
            << (crlf ? " with CR LF" : " with LF") << (endLast ? ", ended" : "");
    }
    // The lines are "a\rb" and "b", so "b\r" could match only if the carriage return of a line end
    // were taken as part of the line.
    EXPECT_EQ(CSubstringSearch({"a\rb", "a", "b\r"}).FindInFileLines("a\rb\r\nb\r\n"),
              (std::vector<bool>{true, true, false}))
        << "a carriage return inside a line is the line's own";
    EXPECT_EQ(CSubstringSearch({"ab"}).FindInFileLines("a\nb"), (std::vector<bool>{false}))
        << "no match runs over a line end";
}

TEST(ListedNames, AnswersFollowTheLinesWhetherTheyChangeOrNot) {
    const std::vector<std::string> first = {"[FILES]", "data.htm", "b.htm"};
    const std::vector<std::string> second = {"[FILES]", "a.htm"};
    CListedNames names;
    names.SetFileBytes(FileBytesOf(first, false, true));
    EXPECT_EQ(names.Listed(CSubstringSearch({"a.htm", "b.htm", "c.htm"})),
              (std::vector<bool>{true, true, false}));
    // Names asked for one at a time must get the same answers as in the prepared set; "a.htm" is
    // there because "data.htm" contains it.
    EXPECT_TRUE(names.IsListed("a.htm"));
    EXPECT_TRUE(names.IsListed("b.htm"));
    EXPECT_FALSE(names.IsListed("c.htm"));

    names.SetFileBytes(FileBytesOf(second, true, false));
    EXPECT_TRUE(names.IsListed("a.htm")) << "changed lines, prepared name asked again";
    EXPECT_FALSE(names.IsListed("b.htm")) << "an answer for the old lines was kept";
    EXPECT_EQ(names.Listed(CSubstringSearch({"b.htm", "[FILES]"})),
              (std::vector<bool>{false, true}));
    EXPECT_FALSE(names.IsListed("b.htm"));
    EXPECT_TRUE(names.IsListed("[FILES]"));

    // The lines are those of the step before, but the bytes differ: line feeds alone, and an end
    // after the last line.
    names.SetFileBytes(FileBytesOf(second, false, true));
    EXPECT_FALSE(names.IsListed("b.htm")) << "equal lines";
    EXPECT_TRUE(names.IsListed("a.htm")) << "equal lines";
    EXPECT_FALSE(names.IsListed("data.htm")) << "a name never prepared";
    EXPECT_TRUE(names.IsListed("FILES")) << "a name never prepared";

    names.SetFileBytes("");
    EXPECT_FALSE(names.IsListed("a.htm")) << "no lines";
    EXPECT_FALSE(names.IsListed("")) << "the empty name with no lines";
    // No bytes mean no lines, while a single line feed makes one empty line, in which the empty
    // name is found.
    names.SetFileBytes("\n");
    EXPECT_TRUE(names.IsListed("")) << "the empty name with one empty line";
}

TEST(ListedNames, AgreesWithAPlainSearchOverChangingLines) {
    CSmallAlphabet random(11, "ab.");
    // Lives through all rounds, so an answer kept from earlier lines would show up as a mismatch.
    CListedNames names;
    std::vector<std::string> lines;
    for (int round = 0; round < 3000; ++round) {
        // The same lines come again about every other round, as an unchanged file does, and
        // sometimes as other bytes: line ends of another kind.
        if (random.Below(2) == 0) {
            lines = random.Texts(4, 8);
        }
        names.SetFileBytes(FileBytesOf(lines, random.Below(2) == 0, random.Below(2) == 0));
        const std::vector<std::string> prepared = random.Texts(5, 4);
        // The search is a temporary and `prepared` lasts one round, while `names` lives on; the
        // answers asked for below must hold without that search.
        const std::vector<bool> listed = names.Listed(CSubstringSearch(Views(prepared)));
        for (std::size_t i = 0; i < prepared.size(); ++i) {
            ASSERT_EQ(listed[i], NaiveListed(lines, prepared[i]))
                << "round " << round << " name [" << prepared[i] << "] lines " << Shown(lines);
        }
        std::vector<std::string> asked = prepared;
        for (const std::string& extra : random.Texts(3, 4)) {
            asked.push_back(extra);
        }
        for (const std::string& name : asked) {
            ASSERT_EQ(names.IsListed(name), NaiveListed(lines, name))
                << "round " << round << " name [" << name << "] lines " << Shown(lines);
        }
    }
}

}  // namespace
