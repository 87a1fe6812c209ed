#pragma once
// Where an engine's house icons come from (see HouseIconLoader): one entry of its service table.
#include <string>

namespace hw {

struct IconServer {
  std::string baseAddress;  // empty: no server
};

}  // namespace hw
