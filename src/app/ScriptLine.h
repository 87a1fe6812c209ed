#pragma once
// Splits one line of an automation script into words. Words are separated by spaces or tabs; a word
// in double quotes may hold spaces, with \" and \\ as escapes; '#' outside quotes starts a comment.
#include <string>
#include <string_view>
#include <vector>

namespace hw {

struct ScriptLine {
  std::vector<std::string> words;
  std::string error;  // non-empty when the line cannot be split (an unclosed quote)
  bool ok() const { return error.empty(); }
  bool empty() const { return words.empty(); }
};

ScriptLine ParseScriptLine(std::string_view line);

}  // namespace hw
