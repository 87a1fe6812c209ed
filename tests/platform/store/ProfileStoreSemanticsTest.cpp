// What every profile store promises, checked on the SQLite store and on its in-memory twin alike.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/SqliteProfileStore.h"

namespace hw {
namespace {

struct MemoryMaker {
  test::TempDir dir;
  std::unique_ptr<ProfileStore> Make() { return std::make_unique<MemoryProfileStore>(); }
};
struct SqliteMaker {
  test::TempDir dir;
  std::unique_ptr<ProfileStore> Make() { return std::make_unique<SqliteProfileStore>(dir / "profile.db"); }
};

template <class Maker>
class ProfileStoreSemantics : public ::testing::Test {
 protected:
  Maker maker;
  std::unique_ptr<ProfileStore> store = maker.Make();
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(ProfileStoreSemantics, Stores);

TYPED_TEST(ProfileStoreSemantics, AbsentKeyReadsAsTheCallersDefault) {
  ProfileStore& s = *this->store;
  EXPECT_EQ(s.GetInt("coins", 0), 0);
  EXPECT_EQ(s.GetInt("coins", -7), -7);
  EXPECT_EQ(s.GetFloat("vehicle_0_speed", 0.f), 0.f);
  EXPECT_EQ(s.GetFloat("vehicle_0_speed", 2.5f), 2.5f);
}

TYPED_TEST(ProfileStoreSemantics, ValuesComeBackExactly) {
  ProfileStore& s = *this->store;
  const std::vector<int32_t> ints = {0, 1, -1, 450, std::numeric_limits<int32_t>::max(),
                                     std::numeric_limits<int32_t>::min()};
  const std::vector<float> floats = {0.f, -0.f, 0.1f, 120.f, -3.5f, std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
  for (int32_t v : ints) {
    ASSERT_TRUE(s.SetInt("i", v));
    EXPECT_EQ(s.GetInt("i", 12345), v);
  }
  for (float v : floats) {
    ASSERT_TRUE(s.SetFloat("f", v));
    float back = s.GetFloat("f", 12345.f);
    EXPECT_EQ(back, v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
}

TYPED_TEST(ProfileStoreSemantics, AKeyOfTheOtherTypeReadsAsTheDefault) {
  ProfileStore& s = *this->store;
  ASSERT_TRUE(s.SetInt("k", 3));
  EXPECT_EQ(s.GetFloat("k", -1.f), -1.f);
  EXPECT_EQ(s.GetInt("k", 0), 3);
  // Writing the other type replaces the row: one key, one value, one type.
  ASSERT_TRUE(s.SetFloat("k", 2.5f));
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.GetFloat("k", 0.f), 2.5f);
}

TYPED_TEST(ProfileStoreSemantics, KeysThatLookLikeSqlAreJustKeys) {
  ProfileStore& s = *this->store;
  const std::vector<std::string> keys = {"coins'; DROP TABLE profile; --",
                                         "\"coins\"",
                                         "coins",
                                         "a' OR '1'='1",
                                         "x; PRAGMA journal_mode=DELETE;",
                                         "",
                                         "100% _wild*",
                                         "пробег",
                                         std::string("nul\0inside", 10)};
  for (size_t n = 0; n < keys.size(); ++n) ASSERT_TRUE(s.SetInt(keys[n], static_cast<int32_t>(n) + 1)) << n;
  for (size_t n = 0; n < keys.size(); ++n) EXPECT_EQ(s.GetInt(keys[n], 0), static_cast<int32_t>(n) + 1) << n;
  EXPECT_EQ(s.GetInt("nul", 0), 0);  // a key is all of its bytes
  ASSERT_TRUE(s.SetInt("after", 5));
  EXPECT_EQ(s.GetInt("after", 0), 5);
}

}  // namespace
}  // namespace hw
