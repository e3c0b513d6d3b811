// The back-to-front order of a part's triangles. The mesh's order is defined by an exchange
// procedure: for each place j from the first, every later triangle k is compared with the one
// now at j, and the two are exchanged when j's depth is smaller than k's. That is not a stable
// sort: where depths tie, the exchanges leave the tied triangles in an order of their own,
// which a library sort does not give. DepthSortOrder computes that same order in n log n.
#pragma once

#include <cstdint>
#include <vector>

// order[j] is the index (into `depth`) of the triangle that the exchange procedure puts at
// place j. Both answer the same order for every input; ExchangeSortOrder runs the procedure
// itself (quadratic), DepthSortOrder does not. A depth that is NaN compares false both ways;
// such input is ordered by the procedure itself.
std::vector<int32_t> ExchangeSortOrder(const float* depth, int32_t count);
std::vector<int32_t> DepthSortOrder(const float* depth, int32_t count);
