#pragma once

#include <functional>
#include <string>

#include "support/command_runner.h"

class CUserInterface;

/// Opens files with the programs of the shell verbs "open" and "edit": the editor for HTML
/// Edit, the help compiler for Launch .hhp.
class CVerbOpener {
public:
    /// Opens `file` with the program of the shell verb `verb`.
    using Runner = std::function<void(const std::string& file, const std::string& verb)>;

    /// `user` must outlive the opener; a failed start is shown to it.
    explicit CVerbOpener(CUserInterface& user) : user_(user) {}

    /// Replaces the command runner (tests record what would run instead); an empty runner
    /// restores the real one.
    void SetRunner(Runner runner) { runner_ = std::move(runner); }
    /// The programs that carry out the verbs "open" and "edit".
    void SetPrograms(VerbPrograms programs) { programs_ = std::move(programs); }
    /// The programs set last; none (the desktop's opener for both verbs) before.
    const VerbPrograms& Programs() const { return programs_; }
    /// Opens `file` with the program of `verb` ("open" or "edit"), handing it the path as one
    /// argument whatever it holds. Returns whether the program was started (a replaced runner
    /// always counts as started).
    bool Open(const std::string& file, const std::string& verb) {
        if (runner_) {
            runner_(file, verb);
            return true;
        }
        return OpenFileWithVerb(file, verb, programs_, user_);
    }

private:
    CUserInterface& user_;
    VerbPrograms programs_;
    Runner runner_;
};
