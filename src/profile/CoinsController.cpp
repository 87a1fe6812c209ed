/*
 * Keeps the coin balance as a single integer in the profile store. Nothing is cached here: adding
 * and subtracting each read the stored balance, compute in 64 bits and write the clamped result
 * back.
 */
#include "profile/CoinsController.h"

#include "platform/core/TypeBuilder.h"
#include "profile/ClampedInt.h"
#include "profile/ProfileAccess.h"
#include "profile/ProfileKeys.h"

namespace hw {

void CoinsController::SetDefaultCoins() { profile::WriteInt(engine(), keys::kCoins, 0); }

int32_t CoinsController::GetCurrentCoins() { return profile::ReadInt(engine(), keys::kCoins); }

void CoinsController::AddCoins(int32_t c) {
  profile::WriteInt(engine(), keys::kCoins, ClampedAdd(GetCurrentCoins(), c));
}

void CoinsController::SubstractCoins(int32_t c) {
  // A negative c raises the balance, even the lowest 32-bit value, which could not be negated in
  // 32 bits.
  profile::WriteInt(engine(), keys::kCoins, ClampedSubtract(GetCurrentCoins(), c));
}

void CoinsController::Describe(TypeBuilder& t) {
  t.Op("SetDefaultCoins", &CoinsController::SetDefaultCoins)
      .Op("GetCurrentCoins", &CoinsController::GetCurrentCoins)
      .Op("AddCoins", &CoinsController::AddCoins)
      .Op("SubstractCoins", &CoinsController::SubstractCoins);
}

}  // namespace hw
