#pragma once

#include <limits>

namespace practice {

/// A new id: the one after `last`, which it becomes. A stored counter may stand at the highest int, and counting on
/// from there overflows; then the lowest free id from `first` on serves, and `last` stays.
template <class IsTaken>
int nextId(int& last, IsTaken isTaken, int first = 1) {
    if (last < std::numeric_limits<int>::max()) return ++last;
    int id = first;
    while (isTaken(id)) ++id;
    return id;
}

}  // namespace practice
