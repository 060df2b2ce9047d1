// The parsers of quillory-cli's commands, called in process: what each makes of an argument
// vector, and the problem it names for each usage error. The cli_*_test files run command lines
// through the built tool, usage text and exit status included.

#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "project/project_check.h"

using Args = std::vector<std::string>;

// Beside the commands' own types, where the printer of a failed expectation looks for them.

void PrintTo(const RowsCommand& command, std::ostream* out) {
    *out << "{'" << command.projectFile << "', ticks " << command.ticks << ", json " << command.json
         << "}";
}

// The ignored kinds are printed by name in their stored order, repeats included, so a failed
// comparison shows a lost or reordered kind.
void PrintTo(const CheckCommand& command, std::ostream* out) {
    *out << "{'" << command.projectFile << "', ignored";
    for (const FindingKind kind : command.ignored) {
        *out << " " << FindingKindName(kind);
    }
    *out << ", format " << static_cast<int>(command.format) << ", strict " << command.strict << "}";
}

// Both texts are quoted, so an empty one shows as ''. This overload has to stand above the
// printers of EditCommand and AddToContentsCommand, which call it for their row: they are not
// templates, so they find only what is declared before them.
void PrintTo(const RowChoice& row, std::ostream* out) {
    *out << "id '" << row.helpId << "' file '" << row.fileName << "'";
}

// A style sheet that was not given prints as a bare none, and one given as the empty text as '',
// so the two states that the optional tells apart stay apart in a failure message.
void PrintTo(const EditCommand& command, std::ostream* out) {
    *out << "{'" << command.projectFile << "', ";
    PrintTo(command.row, out);
    *out << ", css " << (command.styleSheet ? "'" + *command.styleSheet + "'" : "none")
         << ", answers " << static_cast<int>(command.answers) << "}";
}

void PrintTo(const AddToContentsCommand& command, std::ostream* out) {
    *out << "{'" << command.projectFile << "', ";
    PrintTo(command.row, out);
    *out << "}";
}

void PrintTo(const FixCommand& command, std::ostream* out) {
    *out << "{'" << command.projectFile << "', contents " << command.contents << ", css "
         << (command.styleSheet ? "'" + *command.styleSheet + "'" : "none") << ", dry run "
         << command.dryRun << ", answers " << static_cast<int>(command.answers) << "}";
}

namespace {

using Answers = CConsoleUser::Answers;

// The shape the parsers share: the command is filled through the reference and the problem is
// returned as text, where the empty text means that the arguments parsed.
template <typename Command>
using Parser = std::string (*)(const Args&, Command&);

// One row of a table of accepted command lines. It is an aggregate, so a row is written as nested
// braces: the arguments, then the command's members in their declared order.
template <typename Command>
struct Parsed {
    Args args;
    Command command;
};

/// Each case's arguments parse without a problem into its command.
template <typename Command>
void ExpectParsed(Parser<Command> parse, const std::vector<Parsed<Command>>& cases) {
    for (const Parsed<Command>& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A new command for each case, so that an option set by one command line cannot carry over
        // into the next and hide a wrong default.
        Command command;
        // Not fatal, so after a failure the command is still compared and the remaining cases
        // still run.
        EXPECT_EQ(parse(c.args, command), "");
        EXPECT_EQ(command, c.command);
    }
}

// Without --ticks the count is 1, and the last of several wins: 2 and then 007 gives 7. Nine
// digits, 999999999, are accepted, while the ten of 1234567890 are a usage error in
// EachUsageErrorNamesItsProblem. A repeated --json changes nothing.
TEST(CliCommandLineTest, RowsTakesItsOptionsAroundTheProjectFile) {
    ExpectParsed<RowsCommand>(
        ParseRows, {
                       {{"App.hhp"}, {"App.hhp", 1, false}},
                       {{"App.hhp", "--ticks", "0"}, {"App.hhp", 0, false}},
                       {{"--json", "--ticks", "12", "App.hhp"}, {"App.hhp", 12, true}},
                       {{"App.hhp", "--ticks", "2", "--ticks", "007"}, {"App.hhp", 7, false}},
                       {{"App.hhp", "--ticks", "999999999"}, {"App.hhp", 999999999, false}},
                       {{"App.hhp", "--json", "--json"}, {"App.hhp", 1, true}},
                   });
}

// Repeats are kept: case, page, case gives three entries, not two. Rows with no fourth value
// expect strict to be as CheckCommand initialises it.
TEST(CliCommandLineTest, CheckKeepsTheIgnoredKindsInTheirOrder) {
    using K = FindingKind;
    using F = FindingsFormat;
    ExpectParsed<CheckCommand>(
        ParseCheck, {
                        {{"App.hhp"}, {"App.hhp", {}, F::kText}},
                        {{"--json", "App.hhp"}, {"App.hhp", {}, F::kJson}},
                        {{"App.hhp", "--ignore", "case", "--ignore", "page", "--ignore", "case"},
                         {"App.hhp", {K::kCaseOnly, K::kNoPage, K::kCaseOnly}, F::kText}},
                        {{"--ignore", "project", "sub/App.hhp", "--ignore", "contents", "--ignore",
                          "alias", "--ignore", "missing", "--json"},
                         {"sub/App.hhp",
                          {K::kNotInProject, K::kNotInContents, K::kNoAlias, K::kNotOnDisk},
                          F::kJson}},
                        {{"App.hhp", "--strict", "--ignore", "alias-case", "--ignore", "map"},
                         {"App.hhp", {K::kAliasCase, K::kNotInMap}, F::kText, true}},
                    });
}

// --json acts as --format json and competes with it by position: --json and then --format text
// gives kText, while --format sarif and then --json gives kJson.
TEST(CliCommandLineTest, CheckTakesTheLastFormatGiven) {
    using F = FindingsFormat;
    ExpectParsed<CheckCommand>(
        ParseCheck, {
                        {{"App.hhp", "--format", "sarif"}, {"App.hhp", {}, F::kSarif}},
                        {{"--format", "json", "App.hhp"}, {"App.hhp", {}, F::kJson}},
                        {{"App.hhp", "--format", "text"}, {"App.hhp", {}, F::kText}},
                        {{"App.hhp", "--json", "--format", "text"}, {"App.hhp", {}, F::kText}},
                        {{"App.hhp", "--format", "sarif", "--json"}, {"App.hhp", {}, F::kJson}},
                        {{"App.hhp", "--json", "--format", "sarif", "--strict"},
                         {"App.hhp", {}, F::kSarif, true}},
                    });
}

// The last --css wins, so a.css and then b.css gives b.css, and so does the last of --yes and
// --no, but a second --id or --file is a usage error. An empty --css is kept as the empty text,
// distinct from std::nullopt for no --css at all. With neither --yes nor --no the answer is kAsk.
TEST(CliCommandLineTest, EditTakesOneRowAStyleSheetAndTheAnswer) {
    ExpectParsed<EditCommand>(
        ParseEdit,
        {
            {{"App.hhp", "--id", "HIDD_ABOUTBOX"},
             {"App.hhp", {"HIDD_ABOUTBOX", ""}, std::nullopt, Answers::kAsk}},
            {{"--file", "About.htm", "App.hhp"},
             {"App.hhp", {"", "About.htm"}, std::nullopt, Answers::kAsk}},
            // A value is taken as it is, even one that looks like an option.
            {{"App.hhp", "--file", "--yes"},
             {"App.hhp", {"", "--yes"}, std::nullopt, Answers::kAsk}},
            {{"App.hhp", "--id", "H", "--css", "/web/Site.css", "--yes"},
             {"App.hhp", {"H", ""}, "/web/Site.css", Answers::kYes}},
            {{"App.hhp", "--id", "H", "--css", ""}, {"App.hhp", {"H", ""}, "", Answers::kAsk}},
            {{"App.hhp", "--yes", "--id", "H", "--no"},
             {"App.hhp", {"H", ""}, std::nullopt, Answers::kNo}},
            {{"App.hhp", "--id", "H", "--css", "a.css", "--css", "b.css"},
             {"App.hhp", {"H", ""}, "b.css", Answers::kAsk}},
        });
}

// The row holds either the help ID or the file name, and the other stays empty. This command has
// no answer or style sheet: --yes and --css are refused in the table of usage errors.
TEST(CliCommandLineTest, AddToContentsTakesOneRow) {
    ExpectParsed<AddToContentsCommand>(
        ParseAddToContents,
        {
            {{"App.hhp", "--id", "HIDD_ABOUTBOX"}, {"App.hhp", {"HIDD_ABOUTBOX", ""}}},
            {{"--file", "Glossary.html", "App.hhp"}, {"App.hhp", {"", "Glossary.html"}}},
        });
}

// The default answer is kNo, where edit has kAsk. As --css takes the next argument whatever it is,
// --css --dry-run gives a style sheet named --dry-run and leaves the dry run off.
TEST(CliCommandLineTest, FixAnswersNoUnlessToldYes) {
    ExpectParsed<FixCommand>(
        ParseFix, {
                      {{"App.hhp"}, {"App.hhp", false, std::nullopt, false, Answers::kNo}},
                      {{"--contents", "App.hhp", "--dry-run"},
                       {"App.hhp", true, std::nullopt, true, Answers::kNo}},
                      {{"App.hhp", "--css", "/web/Site.css", "--yes"},
                       {"App.hhp", false, "/web/Site.css", false, Answers::kYes}},
                      {{"App.hhp", "--yes", "--no", "--contents", "--contents"},
                       {"App.hhp", true, std::nullopt, false, Answers::kNo}},
                      {{"App.hhp", "--css", "--dry-run"},
                       {"App.hhp", false, "--dry-run", false, Answers::kNo}},
                  });
}

/// A command's parser, named for the trace, giving only the problem it finds.
struct ProblemFinder {
    const char* command;
    // The signature does not mention the command's type, so parsers that fill different types fit
    // in one table.
    std::string (*problem)(const Args& args);
};

// The parser is a template argument rather than a parameter, so each instantiation has the plain
// signature that ProblemFinder::problem needs. The command is dropped on return, so what a parser
// leaves in it after an error is not checked.
template <typename Command, Parser<Command> parse>
std::string ProblemOf(const Args& args) {
    Command command;
    return parse(args, command);
}

// The type and the parser must belong together, or the template argument does not compile. The
// name serves the trace only; the command's name inside a message comes from the parser.
constexpr ProblemFinder kRows{"rows", ProblemOf<RowsCommand, ParseRows>};
constexpr ProblemFinder kCheck{"check", ProblemOf<CheckCommand, ParseCheck>};
constexpr ProblemFinder kEdit{"edit", ProblemOf<EditCommand, ParseEdit>};
constexpr ProblemFinder kAddToContents{"add-to-contents",
                                       ProblemOf<AddToContentsCommand, ParseAddToContents>};
constexpr ProblemFinder kFix{"fix", ProblemOf<FixCommand, ParseFix>};

TEST(CliCommandLineTest, EachUsageErrorNamesItsProblem) {
    const std::string ticks = "--ticks needs a whole number of at least 0";
    std::string kinds = "--ignore needs one of";
    for (const FindingKindFacts& row : kFindingKinds) {
        // A blank goes before the first name and a comma before each later one, as in "one of A,
        // B, C". The first is recognised by its address, so row must stay a reference: a copy
        // would not match the front element.
        kinds.append(&row == &kFindingKinds.front() ? " " : ", ").append(row.name);
    }
    // One text answers three mistakes: an option without its value, --id together with --file, and
    // the same option twice. Giving neither option has a message of its own.
    const std::string oneRow = "give one --id HELP_ID or --file NAME";
    const std::string formats = "--format needs text, json or sarif";
    struct Case {
        ProblemFinder parser;
        Args args;
        std::string problem;
    };
    // An option of another command counts as an unexpected argument, even with a value that would
    // be valid there. A missing project file is named before a missing row: edit without arguments
    // asks for the PROJECT_FILE, and with App.hhp alone for --id or --file. Option values are
    // matched exactly, so Page, SARIF and "page,alias" are refused.
    const Case cases[] = {
        {kRows, {}, "rows needs a PROJECT_FILE"},
        {kRows, {"--ticks", "1", "--json"}, "rows needs a PROJECT_FILE"},
        // An empty argument is the project file, not an option; as an empty edit opens nothing
        // in the window, it is no project here.
        {kRows, {""}, "rows needs a PROJECT_FILE, not the empty path"},
        {kRows, {"", "--json"}, "rows needs a PROJECT_FILE, not the empty path"},
        {kRows, {"App.hhp", "--ticks"}, ticks},
        {kRows, {"App.hhp", "--ticks", "many"}, ticks},
        {kRows, {"App.hhp", "--ticks", "-1"}, ticks},
        {kRows, {"App.hhp", "--ticks", "1.5"}, ticks},
        {kRows, {"App.hhp", "--ticks", ""}, ticks},
        {kRows, {"App.hhp", "--ticks", "1234567890"}, ticks},
        {kRows, {"App.hhp", "Other.hhp"}, "unexpected argument 'Other.hhp'"},
        {kRows, {"App.hhp", "--ignore", "page"}, "unexpected argument '--ignore'"},
        {kRows, {"App.hhp", "--id", "HIDD_ABOUTBOX"}, "unexpected argument '--id'"},
        {kRows, {"App.hhp", "--format", "json"}, "unexpected argument '--format'"},
        // The first problem is the one named.
        {kRows, {"-x", "--ticks", "many"}, "unexpected argument '-x'"},

        {kCheck, {}, "check needs a PROJECT_FILE"},
        {kCheck, {"--json"}, "check needs a PROJECT_FILE"},
        {kCheck, {""}, "check needs a PROJECT_FILE, not the empty path"},
        {kCheck, {"App.hhp", "--ignore"}, kinds},
        {kCheck, {"App.hhp", "--ignore", "pages"}, kinds},
        {kCheck, {"App.hhp", "--ignore", "Page"}, kinds},
        {kCheck, {"App.hhp", "--ignore", "page,alias"}, kinds},
        {kCheck, {"App.hhp", "--ticks", "2"}, "unexpected argument '--ticks'"},
        {kCheck, {"App.hhp", "--css", "x.css"}, "unexpected argument '--css'"},
        {kCheck, {"App.hhp", "Other.hhp"}, "unexpected argument 'Other.hhp'"},
        {kCheck, {"App.hhp", "--format"}, formats},
        {kCheck, {"App.hhp", "--format", "xml"}, formats},
        {kCheck, {"App.hhp", "--format", "SARIF"}, formats},
        {kCheck, {"App.hhp", "--format", ""}, formats},
        {kCheck, {"App.hhp", "--format", "sarif,json"}, formats},
        {kCheck, {"--format", "sarif"}, "check needs a PROJECT_FILE"},

        {kEdit, {}, "edit needs a PROJECT_FILE"},
        {kEdit, {"--id", "HIDD_ABOUTBOX"}, "edit needs a PROJECT_FILE"},
        {kEdit, {"App.hhp"}, "edit needs --id HELP_ID or --file NAME"},
        {kEdit, {"App.hhp", "--yes", "--css", "x.css"}, "edit needs --id HELP_ID or --file NAME"},
        {kEdit, {"App.hhp", "--id"}, oneRow},
        {kEdit, {"App.hhp", "--id", "A", "--file", "B.htm"}, oneRow},
        {kEdit, {"App.hhp", "--file", "A.htm", "--file", "B.htm"}, oneRow},
        {kEdit, {"App.hhp", "--id", "A", "--css"}, "--css needs a STYLE_SHEET"},
        // An empty name would pick the first row without a page.
        {kEdit, {"App.hhp", "--id", ""}, "--id needs a HELP_ID, not the empty text"},
        {kEdit, {"App.hhp", "--file", ""}, "--file needs a NAME, not the empty text"},
        {kEdit, {"--id", "", "App.hhp", "--yes"}, "--id needs a HELP_ID, not the empty text"},
        {kEdit, {"App.hhp", "--id", "A", "--json"}, "unexpected argument '--json'"},
        {kEdit, {"App.hhp", "--id", "A", "--ticks", "1"}, "unexpected argument '--ticks'"},

        {kAddToContents, {}, "add-to-contents needs a PROJECT_FILE"},
        {kAddToContents, {"App.hhp"}, "add-to-contents needs --id HELP_ID or --file NAME"},
        {kAddToContents, {"App.hhp", "--file"}, oneRow},
        {kAddToContents, {"App.hhp", "--id", "A", "--id", "B"}, oneRow},
        {kAddToContents, {"App.hhp", "--id", ""}, "--id needs a HELP_ID, not the empty text"},
        {kAddToContents, {"App.hhp", "--file", ""}, "--file needs a NAME, not the empty text"},
        {kAddToContents, {"App.hhp", "--id", "A", "--css", "x.css"}, "unexpected argument '--css'"},
        {kAddToContents, {"App.hhp", "--id", "A", "--yes"}, "unexpected argument '--yes'"},
        {kAddToContents, {"App.hhp", "--id", "A", "--json"}, "unexpected argument '--json'"},

        {kFix, {}, "fix needs a PROJECT_FILE"},
        {kFix, {"--contents", "--dry-run"}, "fix needs a PROJECT_FILE"},
        {kFix, {"App.hhp", "--css"}, "--css needs a STYLE_SHEET"},
        {kFix, {"App.hhp", "--id", "HIDD_A"}, "unexpected argument '--id'"},
        {kFix, {"App.hhp", "--json"}, "unexpected argument '--json'"},
        {kFix, {"App.hhp", "--format", "sarif"}, "unexpected argument '--format'"},
        {kFix, {"App.hhp", "Other.hhp"}, "unexpected argument 'Other.hhp'"},
    };
    for (const Case& c : cases) {
        // Appended piece by piece: GCC 12 warns falsely of an overlap in "text" + std::string.
        SCOPED_TRACE(
            std::string(c.parser.command).append(" ").append(testing::PrintToString(c.args)));
        // The whole text is compared, so a change of wording in a parser needs the same change in
        // this table. A parser gives the bare problem, without the tool's name before it or the
        // usage text after it; CliUsageTest checks those on the built tool.
        EXPECT_EQ(c.parser.problem(c.args), c.problem);
    }
}

}  // namespace
