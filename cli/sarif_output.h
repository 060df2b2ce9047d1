#pragma once

#include <string>
#include <string_view>

#include "project/project_check.h"
#include "support/code_page.h"

// The findings as a SARIF 2.1.0 log, the format that code-scanning services read (GitHub's
// upload-sarif among them). It does not read files or print: it only makes the texts.

/// Where a SARIF result puts a file.
struct SarifArtifactLocation {
    /// A URI reference, percent-encoded.
    std::string uri;
    /// "%SRCROOT%" for a relative `uri`; empty for an absolute one.
    std::string uriBaseId;

    bool operator==(const SarifArtifactLocation&) const = default;
};

/// The location of `file`, a path as the text output shows it (after the folder as it was given),
/// decoded as DisplayUtf8 decodes it and with '/' between its folders: relative to "%SRCROOT%", or
/// for an absolute path a "file:" URI ("file:///abs/path"; on Windows "file:///C:/path"). Every
/// byte but RFC 3986's unreserved characters, the separators and a drive's colon is
/// percent-encoded, a character beyond ASCII byte by byte of its UTF-8.
SarifArtifactLocation SarifLocationOf(std::string_view file);

/// Writes findings as a SARIF log one at a time, so that none need be held: one run whose tool
/// is Quillory, with this build's version and a rule a kind of finding (its id the kind's short
/// name, its short description the kind's summary on one line, its level the kind's severity),
/// and one result a finding, with its rule, level, message and file, and the line where it has
/// one. Texts are decoded as the window decodes them. The pieces joined are the text that
/// nlohmann's dump with an indent of 2 gives the whole log.
class CFindingsSarif {
public:
    /// Messages are decoded for `codePage`, the project file's (DisplayUtf8).
    explicit CFindingsSarif(CodePage codePage = kNoCodePage);

    /// The text that adds `finding` to the log: the log's start, too, for the first.
    std::string Result(const Finding& finding);
    /// The text that ends the log: the whole log when there was no finding.
    std::string End() const;

private:
    /// The log up to its empty results array, which the results then fill.
    std::string head_;
    /// What follows that array.
    std::string tail_;
    /// The indent of the results' key, and that of each result.
    std::string keyIndent_;
    std::string resultIndent_;
    CodePage codePage_;
    bool any_ = false;
};
