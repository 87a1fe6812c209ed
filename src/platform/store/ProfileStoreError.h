#pragma once
#include <stdexcept>

namespace hw {

// The profile cannot be used at all (its folder cannot be created or written, the file is
// read-only or in use by another process). Thrown at start, never during play.
struct ProfileStoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace hw
