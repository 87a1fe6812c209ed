#pragma once
// The coins ledger: the player's balance under "coins". No bounds and no sign checks: the callers
// make sure a purchase is affordable before they charge it. At the 32-bit limits the balance
// stops at the limit rather than wrapping around.
#include <cstdint>

#include "platform/core/Component.h"

namespace hw {

class TypeBuilder;

class CoinsController : public Component {
 public:
  // "coins" = 0.
  void SetDefaultCoins();
  // The stored balance, 0 when absent.
  int32_t GetCurrentCoins();
  // "coins" = balance + c; c may be negative.
  void AddCoins(int32_t c);
  // "coins" = balance - c; may leave the balance below zero.
  void SubstractCoins(int32_t c);

  static void Describe(TypeBuilder& t);
};

}  // namespace hw
