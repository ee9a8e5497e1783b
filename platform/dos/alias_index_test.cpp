// Tests of the alias index against a plain map, through growth, wrapping probes and removals.
#include "platform/dos/alias_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace dos {
namespace {

TEST(AliasIndex, PackedAliasesRoundTrip) {
  for (std::string_view alias : {"A", "README.TXT", "LON~K3F9.TXT", "LO~K3F7Q.TXT", "12345678"}) {
    EXPECT_EQ(PackedAlias(alias).str(), alias);
    EXPECT_FALSE(PackedAlias(alias).empty());
  }
  EXPECT_TRUE(PackedAlias("").empty());
  EXPECT_NE(PackedAlias("AB.C"), PackedAlias("AB.CD"));
}

// Few distinct aliases, many steps: each one is added and removed again and again, so
// runs of probes form, wrap around the table's end and close up.
TEST(AliasIndex, FollowsAMapThroughRandomSteps) {
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    AliasIndex index;
    std::map<std::string, uint32_t> model;
    for (int step = 0; step < 20000; ++step) {
      const std::string alias = "F" + std::to_string(random() % (step < 10000 ? 40 : 3000)) + ".TXT";
      if (random() % 3 != 0) {
        const uint32_t entry = random() % 1000;
        index.insert(PackedAlias(alias), entry);
        model.emplace(alias, entry);
      } else {
        index.erase(alias);
        model.erase(alias);
      }
      ASSERT_EQ(index.size(), model.size()) << "seed " << seed << " step " << step;
    }
    for (int i = 0; i < 3000; ++i) {
      const std::string alias = "F" + std::to_string(i) + ".TXT";
      auto it = model.find(alias);
      const std::optional<uint32_t> found = index.find(alias);
      if (it == model.end()) EXPECT_FALSE(found) << alias;
      else EXPECT_EQ(found, it->second) << alias;
    }
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_FALSE(index.find("F1.TXT"));
  }
}

TEST(AliasIndex, NamesNoAliasCanBeAreNotFound) {
  AliasIndex index;
  EXPECT_FALSE(index.find("README.TXT"));  // nothing yet
  index.insert(PackedAlias("LON~K3F9.TXT"), 4);
  EXPECT_FALSE(index.find(""));
  EXPECT_FALSE(index.find("LON~K3F9.TXTX"));  // longer than any alias
  EXPECT_EQ(index.find("LON~K3F9.TXT"), 4u);
}

}  // namespace
}  // namespace dos
