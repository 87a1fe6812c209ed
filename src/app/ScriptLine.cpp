/*
 * Splits a script line in one pass over its characters, tracking whether it is inside a word and
 * inside quotes.
 */
#include "app/ScriptLine.h"

namespace hw {

ScriptLine ParseScriptLine(std::string_view line) {
  ScriptLine out;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      // A backslash before any other character is kept as it is.
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
      continue;
    }
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (inWord) out.words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    // Set before the quote is looked at, so "" yields an empty word and a"b c"d the single word ab
    // cd.
    inWord = true;
    if (c == '"')
      quoted = true;
    else
      word += c;
  }
  if (quoted) {
    out.error = "unclosed quote";
    out.words.clear();
    return out;
  }
  if (inWord) out.words.push_back(std::move(word));
  return out;
}

}  // namespace hw
