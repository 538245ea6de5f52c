#pragma once
// Bounds for the lists a server fills. Past its bound a list drops its oldest rows; the first
// overflow of a list is logged in one line, and the list logs again only after it has been back
// within its bound (so a flood costs one line, not one per row).
#include <cstddef>
#include <iterator>

namespace list_bound {

// The bound of a list that has none of its own: the deployment's "limits.listMaxRows".
size_t defaultRows();

// Where a list keeps its oldest rows. A keyed list (a map) keeps them first: its keys rise with time.
enum class E_OLDEST { FRONT, BACK };

// The log line of a list's first overflow, and the re-arming once it is within its bound again.
void noteDropped(const char* pszList, size_t nBound);
void noteWithin(const char* pszList);

// Drops the oldest rows of `rows` (a vector, deque or map) until at most nBound remain;
// answers how many were dropped.
template <class Rows>
size_t trimOldest(Rows& rows, size_t nBound, const char* pszList, E_OLDEST eOldest = E_OLDEST::FRONT) {
    if (rows.size() <= nBound) {
        noteWithin(pszList);
        return 0;
    }
    const size_t nDrop = rows.size() - nBound;
    const auto nStep = static_cast<typename std::iterator_traits<decltype(rows.begin())>::difference_type>(nDrop);
    if (eOldest == E_OLDEST::FRONT)
        rows.erase(rows.begin(), std::next(rows.begin(), nStep));
    else
        rows.erase(std::prev(rows.end(), nStep), rows.end());
    noteDropped(pszList, nBound);
    return nDrop;
}

}  // namespace list_bound
