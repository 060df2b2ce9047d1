#pragma once

#include <array>
#include <cstddef>

/// Whether row i of `table` holds the enumerator i in its member `key`. A table that is indexed
/// by an enumeration static_asserts this, since std::array fills the rows an initialiser leaves
/// out with zeros: a row left out, or out of order, then fails to compile instead of giving the
/// first enumerator's facts to the others.
template <typename Row, std::size_t size, typename Key>
constexpr bool IsIndexedByKey(const std::array<Row, size>& table, Key Row::*key) {
    for (std::size_t index = 0; index < size; ++index) {
        if (static_cast<std::size_t>(table[index].*key) != index) {
            return false;
        }
    }
    return true;
}
