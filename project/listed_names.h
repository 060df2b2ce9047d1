#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CSubstringSearch;

/// How a file's lines hold the names looked for in them.
enum class ListedText {
    /// As they are (the project file).
    kBytes,
    /// In HTML attribute values (the contents file): the entities "&amp;", "&quot;", "&lt;",
    /// "&gt;", "&apos;" and "&#NN;" are decoded before a name is looked for, so that an entry
    /// written escaped is found by the name it escapes.
    kHtmlAttributes,
};

/// Answers, for the lines of one file, whether some line contains a given name: the "listed"
/// test of the refresh. The file's bytes are held (not a list of its lines) while answers are
/// worked out; the answers belong to the caller, who keeps them with the generation they hold
/// for.
class CListedNames {
public:
    explicit CListedNames(ListedText text = ListedText::kBytes) : text_(text) {}

    /// Takes the file's bytes as read for this refresh, cut into lines as CLineList::ReadLines
    /// cuts them (the empty text gives no lines). The generation changes, whatever bytes were
    /// held.
    void SetFileBytes(std::string bytes);
    /// Takes the bytes of the file as of the present generation, read again after
    /// ReleaseBytes; the generation stays.
    void RestoreBytes(std::string bytes);
    /// Gives up the bytes, to be held no longer than they are needed; the generation stays.
    void ReleaseBytes();
    /// Whether the bytes are held, as Listed and IsListed need them.
    bool HasBytes() const { return held_; }

    /// A number that changes whenever the bytes change: an answer taken while it was the same
    /// still holds. Never 0.
    std::uint64_t Generation() const { return generation_; }

    /// For each text that `search` looks for, whether some line contains it, in one pass over
    /// the lines.
    std::vector<bool> Listed(const CSubstringSearch& search) const;

    /// Whether some line contains `name` (never for an empty list of lines).
    bool IsListed(std::string_view name) const;

private:
    ListedText text_;
    std::string bytes_;
    bool held_ = true;
    std::uint64_t generation_ = 1;
};
