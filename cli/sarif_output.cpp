#include "cli/sarif_output.h"

#include <cassert>

#include "cli/json_text.h"
#include "support/display_text.h"
#include "support/path.h"
#include "support/text.h"

namespace {

/// The schema that SARIF's validators take for the final 2.1.0.
constexpr char kSchema[] = "https://json.schemastore.org/sarif-2.1.0.json";
constexpr char kSourceRoot[] = "%SRCROOT%";
/// The results' key, and their array before any result is in it.
constexpr std::string_view kResultsKey = "\"results\": ";
constexpr std::string_view kEmptyArray = "[]";

/// SARIF's level for `severity`: its levels bear our severities' names.
std::string SarifLevel(Severity severity) {
    return std::string(SeverityName(severity));
}

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

/// `path` with every byte percent-encoded but the unreserved characters and '/'.
std::string PercentEncoded(std::string_view path) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : path) {
        if (IsUnreserved(c) || c == '/') {
            encoded += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            encoded.append({'%', kHex[byte >> 4], kHex[byte & 0xF]});
        }
    }
    return encoded;
}

Json RuleOf(const FindingKindFacts& row) {
    std::string summary(row.summary);
    ReplaceAll(summary, "\n", " ");
    return {
        {"id", std::string(row.name)},
        {"shortDescription", {{"text", summary}}},
        {"defaultConfiguration", {{"level", SarifLevel(row.severity)}}},
    };
}

/// The whole log without results.
Json EmptyLog() {
    Json rules = Json::array();
    for (const FindingKindFacts& row : kFindingKinds) {
        rules.push_back(RuleOf(row));
    }
    const Json driver = {
        {"name", "Quillory"},
        {"version", QUILLORY_VERSION},
        {"informationUri", QUILLORY_HOMEPAGE},
        {"rules", std::move(rules)},
    };
    // The results come last, so that they can be printed as they are made.
    Json run = {{"tool", {{"driver", driver}}}, {"results", Json::array()}};
    return {{"$schema", kSchema}, {"version", "2.1.0"}, {"runs", Json::array({std::move(run)})}};
}

Json ArtifactLocationOf(const std::string& file) {
    const SarifArtifactLocation location = SarifLocationOf(file);
    Json json = {{"uri", location.uri}};
    if (!location.uriBaseId.empty()) {
        json["uriBaseId"] = location.uriBaseId;
    }
    return json;
}

Json ResultOf(const Finding& finding, CodePage codePage) {
    Json physical = {{"artifactLocation", ArtifactLocationOf(finding.file)}};
    if (finding.line > 0) {
        physical["region"] = {{"startLine", finding.line}};
    }
    return {
        {"ruleId", std::string(FindingKindName(finding.kind))},
        // The rules are kFindingKinds' rows, which are in the order of the kinds.
        {"ruleIndex", static_cast<int>(finding.kind)},
        {"level", SarifLevel(SeverityOf(finding.kind))},
        {"message", {{"text", DisplayUtf8(finding.message, codePage)}}},
        {"locations", Json::array({Json{{"physicalLocation", std::move(physical)}}})},
    };
}

}  // namespace

SarifArtifactLocation SarifLocationOf(std::string_view file) {
    std::string path = DisplayUtf8(file);
    for (char& c : path) {
        if (IsPathSeparator(c)) {
            c = '/';
        }
    }
    const auto split = SplitPath(path);
    if (split.directory.empty() || split.directory.front() != '/') {
        return {PercentEncoded(path), kSourceRoot};
    }
    // RFC 8089: a drive letter follows the slash of an empty authority, its colon as it is.
    const std::string drive = split.drive.empty() ? "" : "/" + split.drive;
    return {"file://" + drive + PercentEncoded(std::string_view(path).substr(split.drive.size())),
            ""};
}

CFindingsSarif::CFindingsSarif(CodePage codePage) : codePage_(codePage) {
    const std::string log = Dumped(EmptyLog());
    const std::size_t key = log.find(std::string(kResultsKey).append(kEmptyArray));
    assert(key != std::string::npos && "the log has its results");
    const std::size_t array = key + kResultsKey.size();
    const std::size_t lineStart = log.rfind('\n', key) + 1;
    head_ = log.substr(0, array);
    tail_ = log.substr(array + kEmptyArray.size());
    keyIndent_ = log.substr(lineStart, key - lineStart);
    resultIndent_ = keyIndent_ + "  ";
}

std::string CFindingsSarif::Result(const Finding& finding) {
    std::string text = any_ ? ",\n" : head_ + "[\n";
    any_ = true;
    return text + resultIndent_ + DumpedAt(ResultOf(finding, codePage_), resultIndent_);
}

std::string CFindingsSarif::End() const {
    return any_ ? "\n" + keyIndent_ + "]" + tail_ : head_ + "[]" + tail_;
}
