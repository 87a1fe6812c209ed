#pragma once
// UTF-8 <-> UTF-16 for strings that cross into Java. Java strings are UTF-16; the "UTF" forms of JNI
// use modified UTF-8 (NUL as two bytes, characters beyond U+FFFF as two 3-byte surrogates), which is
// not the UTF-8 the game uses. So strings cross as UTF-16 and are converted here.
// Malformed input never fails: each bad sequence (or lone surrogate) becomes U+FFFD.
#include <string>
#include <string_view>

namespace hw {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace hw
