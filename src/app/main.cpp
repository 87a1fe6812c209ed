// haulway, the desktop program: parses the options and runs the game library with them.
#include "app/GameMain.h"

int main(int argc, char** argv) {
  hw::Options options;
  if (auto code = hw::ParseOptions(argc, argv, options)) return *code;
  return hw::RunGame(options);
}
