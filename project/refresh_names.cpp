// The names of the rows that the search for new pages passes over, held as row numbers in a
// table of slots by the names' hash.

#include <string_view>

#include "project/help_project.h"

void CHelpProject::CollectKnownNames() {
    // Slots for twice the rows at least, so that a look-up seldom probes more than a slot or two.
    std::size_t slots = 16;
    while (slots < 2 * rowFacts_.size()) {
        slots *= 2;
    }
    knownSlots_.assign(slots, 0);
    knownCount_ = 0;
    for (std::size_t row = 1; row < rowFacts_.size(); ++row) {
        AddKnownName(row);
    }
    knownNamesStale_ = false;
}

std::size_t CHelpProject::FirstKnownSlot(std::string_view name) const {
    return TextHash()(name) & (knownSlots_.size() - 1);
}

std::size_t CHelpProject::KnownSlotOf(std::string_view name, std::size_t from) const {
    std::size_t slot = from;
    while (knownSlots_[slot] != 0 && rowFacts_[knownSlots_[slot]].name != name) {
        slot = (slot + 1) & (knownSlots_.size() - 1);
    }
    return slot;
}

bool CHelpProject::IsKnownName(std::string_view name) const {
    return !knownSlots_.empty() && knownSlots_[KnownSlotOf(name, FirstKnownSlot(name))] != 0;
}

void CHelpProject::AddKnownName(std::size_t row) {
    const std::string& name = rowFacts_[row].name;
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

CHelpProject::NameSet CHelpProject::VisitedBefore(int row) const {
    // Until the first message the rows stood as they were matched to their facts, whose names
    // are those the rows had when they were visited (a page found gone keeps its facts).
    NameSet names;
    for (std::size_t index = 1; index < static_cast<std::size_t>(row); ++index) {
        if (!rowFacts_[index].name.empty()) {
            names.insert(rowFacts_[index].name);
        }
    }
    return names;
}
