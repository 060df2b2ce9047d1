// The facts of the rows' pages, and the names of the rows that the search for new pages passes
// over, held as row numbers in a table of slots by the names' hash.

#include "project/page_facts.h"

#include <unordered_map>

#include "project/columns.h"
#include "project/row_table.h"

bool CPageFacts::FollowRows(const CRowTable& rows) {
    const auto count = static_cast<std::size_t>(rows.RowCount());
    bool matched = facts_.size() == count;
    for (std::size_t row = 1; matched && row < count; ++row) {
        matched = facts_[row].name == rows.CellText(static_cast<int>(row), kColumnFileName);
    }
    if (matched) {
        return true;
    }
    // Rows were added, sorted or built anew: the facts follow the names. The cells went with
    // their rows, so they still show the facts that one row alone had and has.
    std::unordered_map<std::string_view, std::size_t> kept;
    std::vector<int> holders(facts_.size());
    for (std::size_t row = 1; row < facts_.size(); ++row) {
        if (!facts_[row].name.empty()) {
            ++holders[kept.emplace(facts_[row].name, row).first->second];
        }
    }
    std::vector<std::size_t> taken(count, 0);
    for (std::size_t row = 1; row < count; ++row) {
        const auto known = kept.find(rows.CellText(static_cast<int>(row), kColumnFileName));
        if (known != kept.end()) {
            taken[row] = known->second;
            ++holders[known->second];
        }
    }
    std::vector<PageFacts> facts(count);
    for (std::size_t row = 1; row < count; ++row) {
        if (taken[row] != 0) {
            facts[row] = facts_[taken[row]];
            // Once held by one row and taken by one row: two in all.
            facts[row].cellsCurrent = facts[row].cellsCurrent && holders[taken[row]] == 2;
        } else {
            facts[row].name = rows.CellText(static_cast<int>(row), kColumnFileName);
        }
    }
    facts_ = std::move(facts);
    CollectKnownNames();
    return false;
}

void CPageFacts::CollectKnownNames() {
    // Slots for twice the rows at least, so that a look-up seldom probes more than a slot or two.
    std::size_t slots = 16;
    while (slots < 2 * facts_.size()) {
        slots *= 2;
    }
    knownSlots_.assign(slots, 0);
    knownCount_ = 0;
    for (std::size_t row = 1; row < facts_.size(); ++row) {
        AddKnownName(row);
    }
    knownNamesStale_ = false;
}

std::size_t CPageFacts::FirstKnownSlot(std::string_view name) const {
    return TextHash()(name) & (knownSlots_.size() - 1);
}

std::size_t CPageFacts::KnownSlotOf(std::string_view name, std::size_t from) const {
    std::size_t slot = from;
    while (knownSlots_[slot] != 0 && facts_[knownSlots_[slot]].name != name) {
        slot = (slot + 1) & (knownSlots_.size() - 1);
    }
    return slot;
}

bool CPageFacts::IsKnownName(std::string_view name) const {
    return !knownSlots_.empty() && knownSlots_[KnownSlotOf(name, FirstKnownSlot(name))] != 0;
}

void CPageFacts::Append(PageFacts facts) {
    facts_.push_back(std::move(facts));
    AddKnownName(facts_.size() - 1);
}

void CPageFacts::AddKnownName(std::size_t row) {
    const std::string& name = facts_[row].name;
    if (name.empty()) {
        return;
    }
    if (2 * (knownCount_ + 1) > knownSlots_.size()) {
        // Made anew with room for all rows, this one among them; whether the names are those of
        // the rows is as it was.
        const bool stale = knownNamesStale_;
        CollectKnownNames();
        knownNamesStale_ = stale;
        return;
    }
    // Rows of the same name all go in, one after another along the probes.
    std::size_t slot = FirstKnownSlot(name);
    while (knownSlots_[slot] != 0) {
        slot = (slot + 1) & (knownSlots_.size() - 1);
    }
    knownSlots_[slot] = static_cast<std::uint32_t>(row);
    ++knownCount_;
}

CPageFacts::NameSet CPageFacts::VisitedBefore(int row) const {
    // Until the first message the rows stood as they were matched to their facts, whose names
    // are those the rows had when they were visited (a page found gone keeps its facts).
    NameSet names;
    for (std::size_t index = 1; index < static_cast<std::size_t>(row); ++index) {
        if (!facts_[index].name.empty()) {
            names.insert(facts_[index].name);
        }
    }
    return names;
}

void CPageFacts::MarkReported(std::string_view name) {
    if (knownSlots_.empty()) {
        return;
    }
    for (std::size_t slot = KnownSlotOf(name, FirstKnownSlot(name)); knownSlots_[slot] != 0;
         slot = KnownSlotOf(name, (slot + 1) & (knownSlots_.size() - 1))) {
        facts_[knownSlots_[slot]].reported = true;
        reportsMarked_ = true;
    }
}

void CPageFacts::ForgetReports() {
    if (reportsMarked_) {
        for (PageFacts& facts : facts_) {
            facts.reported = false;
        }
        reportsMarked_ = false;
    }
}

void CPageFacts::ForgetShownCells() {
    for (PageFacts& facts : facts_) {
        facts.cellsCurrent = false;
    }
}
