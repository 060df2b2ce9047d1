#include "cli/command_line.h"

namespace {

using Args = std::vector<std::string>;

/// The arguments after the command's name, read in turn.
class CArgumentReader {
public:
    explicit CArgumentReader(const Args& args) : args_(args) {}

    /// Moves on to the next argument; false when there is none left.
    bool Next() {
        if (next_ == args_.size()) {
            return false;
        }
        current_ = next_++;
        return true;
    }
    const std::string& Current() const { return args_[current_]; }

    /// Moves on to the argument after the current one and puts it into `value`; false, leaving
    /// `value` as it is, when there is none.
    bool TakeValue(std::string& value) {
        if (next_ == args_.size()) {
            return false;
        }
        value = args_[next_++];
        return true;
    }

    /// Puts the current argument into `projectFile` when it is the first that is no option;
    /// false, leaving `projectFile` as it is, otherwise.
    bool TakeProjectFile(std::string& projectFile) {
        const std::string& arg = Current();
        if (haveProjectFile_ || (!arg.empty() && arg[0] == '-')) {
            return false;
        }
        projectFile = arg;
        haveProjectFile_ = true;
        emptyProjectFile_ = arg.empty();
        return true;
    }
    bool HaveProjectFile() const { return haveProjectFile_; }
    /// Whether the project file given is the empty path.
    bool EmptyProjectFile() const { return emptyProjectFile_; }

private:
    const Args& args_;
    std::size_t next_ = 0;
    std::size_t current_ = 0;
    bool haveProjectFile_ = false;
    bool emptyProjectFile_ = false;
};

std::string UnexpectedArgument(const std::string& arg) {
    return "unexpected argument '" + arg + "'";
}

/// The problem of a command that got no project file, or the empty path, which the window's
/// project edit opens nothing for (it would read the current folder); the empty text when it
/// got one.
std::string ProjectFileProblem(const std::string& name, const CArgumentReader& reader) {
    if (!reader.HaveProjectFile()) {
        return name + " needs a PROJECT_FILE";
    }
    return reader.EmptyProjectFile() ? name + " needs a PROJECT_FILE, not the empty path"
                                     : std::string();
}

/// A whole decimal number of at least zero; false for anything else.
bool ParseCount(const std::string& text, int& count) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    count = std::stoi(text);
    return true;
}

/// Adds the kind of finding that `name` names to `kinds`; false, adding nothing, for a name
/// that is none.
bool ParseKind(const std::string& name, std::vector<FindingKind>& kinds) {
    FindingKind kind = FindingKind::kNoPage;
    if (!FindingKindFromName(name, kind)) {
        return false;
    }
    kinds.push_back(kind);
    return true;
}

/// The short names of the kinds of finding, for a usage error.
std::string KindNames() {
    std::string names;
    for (const FindingKindFacts& row : kFindingKinds) {
        names.append(names.empty() ? "" : ", ").append(row.name);
    }
    return names;
}

/// Puts the format that `name` names into `format`; false, leaving it as it is, for a name that
/// is none.
bool ParseFormat(const std::string& name, FindingsFormat& format) {
    struct Named {
        const char* name;
        FindingsFormat format;
    };
    static constexpr Named kFormats[] = {
        {"text", FindingsFormat::kText},
        {"json", FindingsFormat::kJson},
        {"sarif", FindingsFormat::kSarif},
    };
    for (const Named& named : kFormats) {
        if (name == named.name) {
            format = named.format;
            return true;
        }
    }
    return false;
}

bool IsRowOption(const std::string& arg) {
    return arg == "--id" || arg == "--file";
}

constexpr char kGiveOneRow[] = "give one --id HELP_ID or --file NAME";

/// Takes the value of the current --id or --file into `row`. The problem when it has none, when
/// `chosen` says a row was chosen before or when it is empty; else the empty text.
std::string TakeRow(CArgumentReader& reader, RowChoice& row, bool& chosen) {
    const bool byId = reader.Current() == "--id";
    std::string& name = byId ? row.helpId : row.fileName;
    if (chosen || !reader.TakeValue(name)) {
        return kGiveOneRow;
    }
    // The empty text would match the first row without a page, which nobody named.
    if (name.empty()) {
        return byId ? "--id needs a HELP_ID, not the empty text"
                    : "--file needs a NAME, not the empty text";
    }
    chosen = true;
    return {};
}

/// Takes the current argument when it is an option of the commands that make pages: --css and
/// its value, --yes or --no. False when it is none of them; `problem` says what is wrong with
/// one that is.
bool TakePageOption(CArgumentReader& reader, std::optional<std::string>& styleSheet,
                    CConsoleUser::Answers& answers, std::string& problem) {
    const std::string& arg = reader.Current();
    if (arg == "--css") {
        std::string value;
        if (reader.TakeValue(value)) {
            styleSheet = value;
        } else {
            problem = "--css needs a STYLE_SHEET";
        }
        return true;
    }
    if (arg == "--yes" || arg == "--no") {
        answers = arg == "--yes" ? CConsoleUser::Answers::kYes : CConsoleUser::Answers::kNo;
        return true;
    }
    return false;
}

/// What a command on one row misses at the end of its arguments; the empty text for nothing.
std::string RowCommandProblem(const std::string& name, const CArgumentReader& reader,
                              bool rowChosen) {
    std::string problem = ProjectFileProblem(name, reader);
    if (problem.empty() && !rowChosen) {
        problem = name + " needs --id HELP_ID or --file NAME";
    }
    return problem;
}

}  // namespace

std::string ParseRows(const Args& args, RowsCommand& command) {
    CArgumentReader reader(args);
    while (reader.Next()) {
        const std::string& arg = reader.Current();
        if (arg == "--ticks") {
            std::string count;
            if (!reader.TakeValue(count) || !ParseCount(count, command.ticks)) {
                return "--ticks needs a whole number of at least 0";
            }
        } else if (arg == "--json") {
            command.json = true;
        } else if (!reader.TakeProjectFile(command.projectFile)) {
            return UnexpectedArgument(arg);
        }
    }
    return ProjectFileProblem("rows", reader);
}

std::string ParseCheck(const Args& args, CheckCommand& command) {
    CArgumentReader reader(args);
    while (reader.Next()) {
        const std::string& arg = reader.Current();
        if (arg == "--ignore") {
            std::string kind;
            if (!reader.TakeValue(kind) || !ParseKind(kind, command.ignored)) {
                return "--ignore needs one of " + KindNames();
            }
        } else if (arg == "--json") {
            command.format = FindingsFormat::kJson;
        } else if (arg == "--format") {
            std::string name;
            if (!reader.TakeValue(name) || !ParseFormat(name, command.format)) {
                return "--format needs text, json or sarif";
            }
        } else if (arg == "--strict") {
            command.strict = true;
        } else if (arg == "--notes") {
            command.notes = true;
        } else if (!reader.TakeProjectFile(command.projectFile)) {
            return UnexpectedArgument(arg);
        }
    }
    return ProjectFileProblem("check", reader);
}

std::string ParseEdit(const Args& args, EditCommand& command) {
    CArgumentReader reader(args);
    bool rowChosen = false;
    while (reader.Next()) {
        const std::string& arg = reader.Current();
        std::string problem;
        if (IsRowOption(arg)) {
            const std::string rowProblem = TakeRow(reader, command.row, rowChosen);
            if (!rowProblem.empty()) {
                return rowProblem;
            }
        } else if (TakePageOption(reader, command.styleSheet, command.answers, problem)) {
            if (!problem.empty()) {
                return problem;
            }
        } else if (!reader.TakeProjectFile(command.projectFile)) {
            return UnexpectedArgument(arg);
        }
    }
    return RowCommandProblem("edit", reader, rowChosen);
}

std::string ParseAddToContents(const Args& args, AddToContentsCommand& command) {
    CArgumentReader reader(args);
    bool rowChosen = false;
    while (reader.Next()) {
        const std::string& arg = reader.Current();
        if (IsRowOption(arg)) {
            const std::string rowProblem = TakeRow(reader, command.row, rowChosen);
            if (!rowProblem.empty()) {
                return rowProblem;
            }
        } else if (!reader.TakeProjectFile(command.projectFile)) {
            return UnexpectedArgument(arg);
        }
    }
    return RowCommandProblem("add-to-contents", reader, rowChosen);
}

std::string ParseFix(const Args& args, FixCommand& command) {
    CArgumentReader reader(args);
    while (reader.Next()) {
        const std::string& arg = reader.Current();
        std::string problem;
        if (arg == "--contents") {
            command.contents = true;
        } else if (arg == "--dry-run") {
            command.dryRun = true;
        } else if (TakePageOption(reader, command.styleSheet, command.answers, problem)) {
            if (!problem.empty()) {
                return problem;
            }
        } else if (!reader.TakeProjectFile(command.projectFile)) {
            return UnexpectedArgument(arg);
        }
    }
    return ProjectFileProblem("fix", reader);
}

std::string ParseDefines(const Args& args, DefinesCommand& command) {
    CArgumentReader reader(args);
    while (reader.Next()) {
        const std::string& arg = reader.Current();
        if (arg == "--check") {
            command.check = true;
        } else if (arg == "--dry-run") {
            command.dryRun = true;
        } else if (arg == "--resource") {
            if (!reader.TakeValue(command.resource) || command.resource.empty()) {
                return "--resource needs a FILE";
            }
        } else if (!reader.TakeProjectFile(command.projectFile)) {
            return UnexpectedArgument(arg);
        }
    }
    if (command.check && command.dryRun) {
        return "--check and --dry-run do not go together";
    }
    return ProjectFileProblem("defines", reader);
}
