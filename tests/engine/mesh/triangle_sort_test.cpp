// The back-to-front triangle order: the fast rule gives exactly the exchange procedure's order,
// ties included, and a mesh part is put in that order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "MeshFixtures.h"
#include "mesh/TavrelMayaMesh.h"
#include "mesh/TavrelTriangleSort.h"
#include "platform/random.h"

namespace {

using namespace meshtest;

// Depths drawn from a few values so that most of them tie.
std::vector<float> TiedDepths(int n, int values) {
  std::vector<float> d(static_cast<size_t>(n));
  for (float& z : d) z = static_cast<float>(platform::Rand() % values) - values / 2;
  return d;
}

TEST(TriangleSortOrder, TheFastRuleGivesTheExchangeOrderOnRandomPartsWithTies) {
  platform::Srand(2024);
  for (int trial = 0; trial < 20000; ++trial) {
    int n = platform::Rand() % 40;
    std::vector<float> d = TiedDepths(n, 1 + platform::Rand() % 6);
    ASSERT_EQ(DepthSortOrder(d.data(), n), ExchangeSortOrder(d.data(), n)) << "trial " << trial;
  }
  // Long parts: few distinct depths, and one where nearly every depth differs.
  for (int values : {2, 7, 300}) {
    std::vector<float> d = TiedDepths(3000, values);
    ASSERT_EQ(DepthSortOrder(d.data(), 3000), ExchangeSortOrder(d.data(), 3000)) << values;
  }
}

TEST(TriangleSortOrder, SignedZerosTieAndInfinitiesSortAtTheEnds) {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> d = {0.0f, -inf, -0.0f, inf, 0.0f, 2.0f, -0.0f, inf, -inf};
  std::vector<int32_t> order = DepthSortOrder(d.data(), static_cast<int32_t>(d.size()));
  EXPECT_EQ(order, ExchangeSortOrder(d.data(), static_cast<int32_t>(d.size())));
  EXPECT_EQ(d[order.front()], inf);
  EXPECT_EQ(d[order.back()], -inf);
  EXPECT_TRUE(DepthSortOrder(d.data(), 0).empty());
}

TEST(TriangleSortOrder, APartWithANanDepthIsStillExchangedAsTheProcedureDoes) {
  // Depths 1, NaN, 2: nothing compares with the NaN, so the part looks in order pairwise, yet
  // the procedure exchanges the first and the last.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TavrelMayaMesh mesh;
  mesh.Root.Shape = std::make_unique<TavrelMayaShape>();
  mesh.Root.Shape->Parts.push_back(MakePart("P", {{{1, 0, 1}, {1, 0, 1}, {1, 0, 1}},
                                                  {{2, 0, nan}, {2, 0, 0}, {2, 0, 0}},
                                                  {{3, 0, 2}, {3, 0, 2}, {3, 0, 2}}}));
  mesh.InitDev(nullptr);
  const TavrelMayaPart& part = mesh.Root.Shape->Parts[0];
  EXPECT_EQ(part.Vertices[0].Position[0], 3.0f);
  EXPECT_EQ(part.Vertices[3].Position[0], 2.0f);
  EXPECT_EQ(part.Vertices[6].Position[0], 1.0f);
}

}  // namespace
