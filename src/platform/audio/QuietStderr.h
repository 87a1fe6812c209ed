#pragma once
// Holds back what libraries write to the process's stderr while one call runs. Probing for a sound
// device makes the system's sound library print a page of lines when there is none; the player
// should see one line of ours instead, and the developer can still read the held-back text.
#include <string>

namespace hw {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

  // Puts stderr back and answers what was written meanwhile (empty once released).
  std::string Release();

 private:
  int saved_ = -1;  // the real stderr while held back
  int held_ = -1;   // the file that takes its place
};

}  // namespace hw
