// What every profile store promises, checked on the SQLite store and on its in-memory twin alike.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/store/MemoryProfileStore.h"
#include "platform/store/ProfileChange.h"
#include "platform/store/SqliteProfileStore.h"

namespace hw {
namespace {

// Reopen(): what a restart of the game would find (the memory store keeps no file, so it has none).
struct MemoryMaker {
  test::TempDir dir;
  std::unique_ptr<ProfileStore> Make() { return std::make_unique<MemoryProfileStore>(); }
  // Hands back the same live object, so for this store the checks made after a restart simply read
  // the same values again.
  std::unique_ptr<ProfileStore> Reopen(std::unique_ptr<ProfileStore> s) { return s; }
  std::unique_ptr<ProfileStore> Fresh(std::unique_ptr<ProfileStore>) { return Make(); }
};
struct SqliteMaker {
  test::TempDir dir;
  std::unique_ptr<ProfileStore> Make() { return std::make_unique<SqliteProfileStore>(dir / "profile.db"); }
  std::unique_ptr<ProfileStore> Reopen(std::unique_ptr<ProfileStore> s) {
    // The old store must be closed before Make() runs: a second open of a profile still in use
    // throws.
    s.reset();
    return Make();
  }
  // A new player's profile.
  std::unique_ptr<ProfileStore> Fresh(std::unique_ptr<ProfileStore> s) {
    s.reset();
    // Clears the whole folder, not just profile.db, so that a journal left beside it cannot bring
    // old values into the new profile.
    for (auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    return Make();
  }
};

template <class Maker>
class ProfileStoreSemantics : public ::testing::Test {
 protected:
  // Must stay declared before store: the initializer of store calls maker.Make(), and members are
  // destroyed in reverse order, so the store closes while the maker and its folder still exist.
  Maker maker;
  std::unique_ptr<ProfileStore> store = maker.Make();
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(ProfileStoreSemantics, Stores);

TYPED_TEST(ProfileStoreSemantics, AbsentKeyReadsAsTheCallersDefault) {
  // The fixture is a template, so its members are found only through this->.
  ProfileStore& s = *this->store;
  EXPECT_EQ(s.GetInt("coins", 0), 0);
  // A second default for the same key shows that the caller's value comes back, not a fixed zero,
  // and that the first read stored nothing.
  EXPECT_EQ(s.GetInt("coins", -7), -7);
  EXPECT_EQ(s.GetFloat("vehicle_0_speed", 0.f), 0.f);
  EXPECT_EQ(s.GetFloat("vehicle_0_speed", 2.5f), 2.5f);
}

TYPED_TEST(ProfileStoreSemantics, ValuesComeBackExactly) {
  ProfileStore& s = *this->store;
  const std::vector<int32_t> ints = {0, 1, -1, 450, std::numeric_limits<int32_t>::max(),
                                     std::numeric_limits<int32_t>::min()};
  // NaN is left out because the SQLite store refuses it.
  const std::vector<float> floats = {0.f, -0.f, 0.1f, 120.f, -3.5f, std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
  for (int32_t v : ints) {
    ASSERT_TRUE(s.SetInt("i", v));
    // The default 12345 is not among the values written, so a lost write cannot pass for a good
    // one.
    EXPECT_EQ(s.GetInt("i", 12345), v);
  }
  for (float v : floats) {
    ASSERT_TRUE(s.SetFloat("f", v));
    float back = s.GetFloat("f", 12345.f);
    EXPECT_EQ(back, v);
    // -0.f == 0.f is true, so the comparison above would miss a lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
}

TYPED_TEST(ProfileStoreSemantics, AKeyOfTheOtherTypeReadsAsTheDefault) {
  ProfileStore& s = *this->store;
  ASSERT_TRUE(s.SetInt("k", 3));
  // No conversion takes place: the stored int 3 is not read as 3.0.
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
  // Everything is written before anything is read, so two keys that fell together would show as a
  // wrong number. Values start at 1, which keeps them apart from the default 0.
  for (size_t n = 0; n < keys.size(); ++n) ASSERT_TRUE(s.SetInt(keys[n], static_cast<int32_t>(n) + 1)) << n;
  for (size_t n = 0; n < keys.size(); ++n) EXPECT_EQ(s.GetInt(keys[n], 0), static_cast<int32_t>(n) + 1) << n;
  // Had the last key been cut at its zero byte, this would read 9.
  EXPECT_EQ(s.GetInt("nul", 0), 0);  // a key is all of its bytes
  ASSERT_TRUE(s.SetInt("after", 5));
  EXPECT_EQ(s.GetInt("after", 0), 5);
}

// The keys a purchase touches, as the store reads them: "absent" for a key with no value.
std::string Snapshot(const ProfileStore& s) {
  std::string out;
  // -999 marks an absent key. It differs from the 0 that vehicle_1_unlocked may really hold, so a
  // key put back as 0 instead of removed changes the text.
  for (const char* k : {"coins", "vehicle_1_unlocked", "vehicle_0_speed_price"})
    out += std::string(k) + "=" + std::to_string(s.GetInt(k, -999)) + " ";
  out += "vehicle_0_speed=" + std::to_string(s.GetFloat("vehicle_0_speed", -999.f));
  return out;
}

TYPED_TEST(ProfileStoreSemantics, AChangeIsSeenWhileOpenAndSavedWholeOnCommit) {
  ASSERT_TRUE(this->store->SetInt("coins", 1500));
  {
    // The inner block ends the change before Reopen() closes the store it was opened on.
    ProfileChange change(*this->store);
    ProfileStore& s = *this->store;
    ASSERT_TRUE(s.SetInt("coins", s.GetInt("coins", 0) - 1200));
    ASSERT_TRUE(s.SetInt("vehicle_1_unlocked", 1));
    ASSERT_TRUE(s.SetInt("coins", s.GetInt("coins", 0) - 100));  // the same key twice: the last value counts
    ASSERT_TRUE(s.SetFloat("vehicle_0_speed", 130.f));
    // Reads inside the change see its own writes: 1500 - 1200 = 300, then 300 - 100 = 200.
    EXPECT_EQ(s.GetInt("coins", 0), 200);
    EXPECT_EQ(s.GetInt("vehicle_1_unlocked", 0), 1);
    EXPECT_TRUE(change.Commit());
    EXPECT_FALSE(change.Commit()) << "a change commits once";
  }
  this->store = this->maker.Reopen(std::move(this->store));
  EXPECT_EQ(Snapshot(*this->store), "coins=200 vehicle_1_unlocked=1 vehicle_0_speed_price=-999 vehicle_0_speed=130.000000");
}

// Overwrites three keys that the test below sets beforehand and creates vehicle_0_speed_price, so
// undoing it takes both restoring old values and removing a new key. Results are ignored because
// some cases make the writes or the commit fail.
void WritePurchase(ProfileStore& s) {
  s.SetInt("coins", 300);
  s.SetInt("vehicle_1_unlocked", 1);
  s.SetInt("vehicle_0_speed_price", 150);
  s.SetFloat("vehicle_0_speed", 130.f);
}

// Each way a change can end without being saved: every key reads as before, absent keys absent
// again, and nothing of it is in the file after a restart.
TYPED_TEST(ProfileStoreSemantics, AChangeThatIsNotCommittedLeavesEveryKeyAsItWas) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below capture nothing and get the store as their
    // argument.
    void (*run)(ProfileStore&);
  };
  const Case cases[] = {
      {"left without a commit", [](ProfileStore& s) {
         ProfileChange change(s);
         WritePurchase(s);
       }},
      {"the outer change left after the inner one committed", [](ProfileStore& s) {
         ProfileChange outer(s);
         ProfileChange inner(s);
         WritePurchase(s);
         // The inner commit reports success, yet its writes last only if the outer change commits
         // too, and here outer is destroyed without doing so.
         EXPECT_TRUE(inner.Commit());
       }},
      {"the inner change left, the outer one committed", [](ProfileStore& s) {
         ProfileChange outer(s);
         s.SetInt("coins", 300);
         {
           ProfileChange inner(s);
           WritePurchase(s);
         }
         // Leaving the inner change spoils the outer one: its commit fails, and the 300 written
         // before inner began is dropped as well.
         EXPECT_FALSE(outer.Commit());
       }},
      {"a value the store refuses inside the change", [](ProfileStore& s) {
         if (dynamic_cast<MemoryProfileStore*>(&s)) {
           // The memory store takes any float: stand in with a disk that refuses the commit.
           static_cast<MemoryProfileStore&>(s).RefuseSaves(SaveProblem::CannotWrite);
         }
         ProfileChange change(s);
         WritePurchase(s);
         // For the SQLite store this refused write is what makes the commit fail, taking the valid
         // writes before it along.
         s.SetFloat("vehicle_0_speed", std::nanf(""));
         EXPECT_FALSE(change.Commit());
         // Saving is allowed again so that the commit at the end of the loop can succeed.
         if (auto* m = dynamic_cast<MemoryProfileStore*>(&s)) m->RefuseSaves(SaveProblem::None);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before left coins at 1, so the next one starts from an empty profile.
    this->store = this->maker.Fresh(std::move(this->store));
    ASSERT_TRUE(this->store->SetInt("coins", 500));
    ASSERT_TRUE(this->store->SetFloat("vehicle_0_speed", 120.f));
    ASSERT_TRUE(this->store->SetInt("vehicle_1_unlocked", 0));
    const std::string before = Snapshot(*this->store);
    c.run(*this->store);
    // Checked twice: here on the values the open store reports, then after reopening on what a
    // restart would find.
    EXPECT_EQ(Snapshot(*this->store), before);
    this->store = this->maker.Reopen(std::move(this->store));
    EXPECT_EQ(Snapshot(*this->store), before);
    // The store goes on saving as usual.
    {
      // Also shows that the abandoned change is no longer open, since as an outer change it would
      // keep this commit from lasting.
      ProfileChange change(*this->store);
      this->store->SetInt("coins", 1);
      EXPECT_TRUE(change.Commit());
    }
    EXPECT_EQ(this->store->GetInt("coins", 0), 1);
  }
}

}  // namespace
}  // namespace hw
