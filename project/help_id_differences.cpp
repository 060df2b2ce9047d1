#include "project/help_id_differences.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

using EntryKey = std::pair<std::string_view, std::uint64_t>;

/// By the value alone: values are nearly all distinct in a section, and a number hashes for
/// far less than a name.
struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const {
        return std::hash<std::uint64_t>()(key.second);
    }
};

using EntryKeys = std::unordered_set<EntryKey, EntryKeyHash>;

EntryKey KeyOf(const HelpIdEntry& entry) {
    return {entry.helpId, entry.value};
}

/// The keys of `entries` from index `from` on, added to `keys`.
void AddKeys(const std::vector<HelpIdEntry>& entries, std::size_t from, EntryKeys& keys) {
    keys.reserve(entries.size() - from);
    for (std::size_t at = from; at < entries.size(); ++at) {
        keys.insert(KeyOf(entries[at]));
    }
}

/// How many entries `found` and `given` start with alike.
std::size_t CommonStart(const std::vector<HelpIdEntry>& found,
                        const std::vector<HelpIdEntry>& given) {
    std::size_t common = 0;
    while (common < found.size() && common < given.size() &&
           found[common].value == given[common].value &&
           found[common].helpId == given[common].helpId) {
        ++common;
    }
    return common;
}

/// One section of the header (`found`) compared with what the resource header gives
/// (`given`) as sets of (help ID, value). A header older than the resource header mostly lacks
/// the symbols added last: the entries both start with are in both sets, and only the rest is
/// hashed.
class CSectionComparison {
public:
    CSectionComparison(std::size_t section, const std::vector<HelpIdEntry>& found,
                       const std::vector<HelpIdEntry>& given, int commentLine)
        : section_(section),
          found_(found),
          given_(given),
          commentLine_(commentLine),
          common_(CommonStart(found, given)),
          told_(found.size(), false) {
        AddKeys(found_, common_, foundRest_);
        AddKeys(given_, common_, givenRest_);
        FindRepeated();
    }

    /// Whether the two sides hold the same set.
    bool Alike() const { return common_ == found_.size() && common_ == given_.size(); }

    /// Appends the help IDs the header lacks or gives another value, then those it has over.
    void AppendDifferences(std::vector<HelpIdDifference>& differences) {
        TellWanted(differences);
        TellLeftOver(differences);
    }

private:
    using Kind = HelpIdDifference::Kind;

    /// The entries of the common start that the rest of either side repeats.
    void FindRepeated() {
        if (foundRest_.empty() && givenRest_.empty()) {
            return;
        }
        // The resource editor numbers new symbols above the old ones: the values of the rest
        // mostly lie above the common start's, and a compare spares most look-ups.
        std::uint64_t lowest = kNoValue;
        std::uint64_t highest = 0;
        for (const EntryKeys* rest : {&foundRest_, &givenRest_}) {
            for (const EntryKey& key : *rest) {
                lowest = std::min(lowest, key.second);
                highest = std::max(highest, key.second);
            }
        }
        for (std::size_t at = 0; at < common_; ++at) {
            const EntryKey key = KeyOf(found_[at]);
            if (key.second >= lowest && key.second <= highest &&
                (foundRest_.contains(key) || givenRest_.contains(key))) {
                repeated_.insert(key);
            }
        }
    }

    bool InFound(const EntryKey& key) const {
        return foundRest_.contains(key) || repeated_.contains(key);
    }

    bool InGiven(const EntryKey& key) const {
        return givenRest_.contains(key) || repeated_.contains(key);
    }

    /// Each help ID the resource header gives that the header lacks. A define with a wrong
    /// value is told once, as the value to change, not also as one the resource header no
    /// longer gives; the defines of the common start are all right.
    void TellWanted(std::vector<HelpIdDifference>& differences) {
        EntryKeys seen;
        for (std::size_t at = common_; at < given_.size(); ++at) {
            const HelpIdEntry& entry = given_[at];
            if (InFound(KeyOf(entry)) || !seen.insert(KeyOf(entry)).second) {
                continue;
            }
            HelpIdDifference difference{Kind::kMissing, section_, std::string(entry.helpId),
                                        entry.value,    kNoValue, commentLine_};
            const std::size_t other = WrongValueOf(entry.helpId);
            if (other != found_.size()) {
                told_[other] = true;
                difference.kind = Kind::kOtherValue;
                difference.found = found_[other].value;
                difference.line = found_[other].line;
            }
            differences.push_back(std::move(difference));
        }
    }

    /// The first define past the common start, not told yet, that gives `helpId` a value the
    /// resource header does not give it; found_.size() for none.
    std::size_t WrongValueOf(std::string_view helpId) {
        if (foundRestAt_.empty()) {
            for (std::size_t at = common_; at < found_.size(); ++at) {
                foundRestAt_[found_[at].helpId].push_back(at);
            }
        }
        const auto defines = foundRestAt_.find(helpId);
        if (defines != foundRestAt_.end()) {
            for (const std::size_t at : defines->second) {
                if (!told_[at] && !InGiven(KeyOf(found_[at]))) {
                    return at;
                }
            }
        }
        return found_.size();
    }

    /// Each define of the header that the resource header no longer gives. A second define of
    /// a help ID that the resource header gives, with another value, is a wrong value too: the
    /// help ID is not gone.
    void TellLeftOver(std::vector<HelpIdDifference>& differences) {
        EntryKeys seen;
        for (std::size_t at = common_; at < found_.size(); ++at) {
            const HelpIdEntry& entry = found_[at];
            if (told_[at] || InGiven(KeyOf(entry)) || !seen.insert(KeyOf(entry)).second) {
                continue;
            }
            HelpIdDifference difference{Kind::kExtra, section_,    std::string(entry.helpId),
                                        kNoValue,     entry.value, entry.line};
            const std::uint64_t wanted = FirstGivenValue(entry.helpId);
            if (wanted != kNoValue) {
                difference.kind = Kind::kOtherValue;
                difference.wanted = wanted;
            }
            differences.push_back(std::move(difference));
        }
    }

    /// The first value the resource header gives `helpId`; kNoValue for none.
    std::uint64_t FirstGivenValue(std::string_view helpId) {
        if (givenValues_.empty()) {
            for (const HelpIdEntry& entry : given_) {
                givenValues_.emplace(entry.helpId, entry.value);
            }
        }
        const auto value = givenValues_.find(helpId);
        return value == givenValues_.end() ? kNoValue : value->second;
    }

    std::size_t section_;
    const std::vector<HelpIdEntry>& found_;
    const std::vector<HelpIdEntry>& given_;
    int commentLine_;
    std::size_t common_;
    EntryKeys foundRest_;
    EntryKeys givenRest_;
    EntryKeys repeated_;
    /// The defines told as a wrong value already.
    std::vector<bool> told_;
    /// Where each help ID is defined past the common start, made on the first look-up.
    std::unordered_map<std::string_view, std::vector<std::size_t>> foundRestAt_;
    /// Made on the first look-up.
    std::unordered_map<std::string_view, std::uint64_t> givenValues_;
};

}  // namespace

std::vector<HelpIdDifference> CompareHelpIds(const HeaderLayout& header,
                                             const SectionEntries& wanted) {
    std::vector<HelpIdDifference> differences;
    for (std::size_t section = 0; section < kHelpIdSectionCount; ++section) {
        CSectionComparison comparison(section, header.entries[section], wanted[section],
                                      header.commentLines[section]);
        if (!comparison.Alike()) {
            comparison.AppendDifferences(differences);
        }
    }
    return differences;
}
