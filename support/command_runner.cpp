#include "support/command_runner.h"

#include "resources/messages.h"
#include "support/file_error.h"
#include "support/processes.h"
#include "support/profile.h"
#include "support/text.h"

namespace {

bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

}  // namespace

VerbPrograms VerbPrograms::FromProfile(const CProfile& profile) {
    return {profile.GetString("Programs", "open", ""), profile.GetString("Programs", "edit", "")};
}

// Returns a reference, so the fallback for other verbs has to be a static string. It is empty,
// which VerbArguments takes to mean xdg-open; the match is exact, so "Open" gets the fallback too.
const std::string& VerbPrograms::ForVerb(const std::string& verb) const {
    static const std::string desktopOpener;
    if (verb == "open") {
        return open;
    }
    if (verb == "edit") {
        return edit;
    }
    return desktopOpener;
}

std::string ExpandTokens(const std::string& command, const CommandFolders& folders) {
    std::string text = command;
    ReplaceAll(text, "<WINDIR>", folders.windows);
    ReplaceAll(text, "<SYSDIR>", folders.system);
    ReplaceAll(text, "<TEMP>", folders.temporary);
    return text;
}

CommandParts SplitCommand(const std::string& text, CommandQuoting quoting) {
    if (quoting == CommandQuoting::kQuoted) {
        if (text.empty()) {
            return {};
        }
        const std::size_t closing = text.find('"', 1);
        if (closing == std::string::npos) {
            return {text.substr(1), ""};
        }
        return {text.substr(1, closing - 1), text.substr(closing + 1)};
    }
    const std::size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        return {text, ""};
    }
    return {text.substr(0, blank), text.substr(blank + 1)};
}

// Quotes are dropped and only switch whether blanks separate, so they may stand inside a word: a"b
// c"d "" gives ab cd and an empty word. An unclosed quote runs to the end.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // also true for a pair of quotes with nothing between them
    bool inQuotes = false;
    for (const char character : text) {
        if (character == '"') {
            inQuotes = !inQuotes;
            inWord = true;
        } else if (IsBlank(character) && !inQuotes) {
            if (inWord) {
                words.push_back(std::move(word));
                // A moved-from string has an unspecified value, so it is cleared before the next
                // word.
                word.clear();
                inWord = false;
            }
        } else {
            word += character;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<std::string> VerbArguments(const std::string& programTemplate, const std::string& file,
                                       const std::string& parameters) {
    // Split before the file goes in, so blanks in its path cannot break it into several arguments.
    std::vector<std::string> arguments = SplitWords(programTemplate);
    if (arguments.empty()) {
        arguments = {"xdg-open", file};
    } else {
        bool namesFile = false;
        for (std::string& word : arguments) {
            namesFile = namesFile || word.find("%1") != std::string::npos;
            ReplaceAll(word, "%1", file);
        }
        // Without %1 the file goes last: viewer -n with a.htm becomes viewer, -n, a.htm.
        if (!namesFile) {
            arguments.push_back(file);
        }
    }
    for (std::string& word : SplitWords(parameters)) {
        arguments.push_back(std::move(word));
    }
    return arguments;
}

std::string FormatLastError(const std::string& context, int errorCode) {
    std::string systemText = SystemErrorText(errorCode);
    std::erase_if(systemText,
                  [](char character) { return character == '\r' || character == '\n'; });
    return context + ". Error code " + std::to_string(errorCode) + " (" + systemText + ")";
}

bool OpenFileWithVerb(const std::string& file, const std::string& verb,
                      const VerbPrograms& programs, CUserInterface& user) {
    const int errorCode = StartWithVerb(file, "", verb, programs);
    if (errorCode != 0) {
        user.ShowMessage(FormatLastError(std::string(kCommandFailed), errorCode) + "\r\n\r\n\"" +
                         file + "\"");
    }
    return errorCode == 0;
}

int CCommandRunner::RunAndWait(const CommandParts& parts) {
    std::vector<std::string> arguments = SplitWords(parts.parameters);
    arguments.insert(arguments.begin(), parts.program);
    return ::RunAndWait(arguments, ProgramLookup::kAsNamed);
}

CCommandRunner::CCommandRunner(const std::string& command, int quiet, int useShell,
                               const std::string& verb, CUserInterface& user,
                               const VerbPrograms& programs) {
    // The tokens never begin with a quote, so the command as passed in decides the split.
    const CommandQuoting quoting = !command.empty() && command.front() == '"'
                                       ? CommandQuoting::kQuoted
                                       : CommandQuoting::kPlain;
    const CommandParts parts = SplitCommand(ExpandTokens(command, QueryCommandFolders()), quoting);
    const int errorCode = useShell != 0
                              ? StartWithVerb(parts.program, parts.parameters, verb, programs)
                              : RunAndWait(parts);
    if (errorCode != 0) {
        failed_ = -1;
    }
    failureText_ = FormatLastError(std::string(kCommandFailed), errorCode) + "\r\n\r\n" + command;
    if (quiet == 0 && failed_ != 0) {
        user.ShowMessage(failureText_);
    }
}
