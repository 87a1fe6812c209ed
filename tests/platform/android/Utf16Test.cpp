#include "platform/android/Utf16.h"

#include <gtest/gtest.h>

namespace hw {
namespace {

TEST(Utf16Test, RoundTripsEveryKindOfCharacter) {
  const std::string texts[] = {"", "plain", "Grüße", "日本語", "truck 🚚 and 😀", std::string("a\0b", 3)};
  for (const std::string& t : texts) EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(t)), t) << t;
  EXPECT_EQ(Utf8ToUtf16("🚚"), (std::u16string{0xD83D, 0xDE9A})) << "a surrogate pair, not two 3-byte halves";
  EXPECT_EQ(Utf8ToUtf16("ü"), std::u16string{0x00FC});
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"\xFF", u"\uFFFD"},                     // not a lead byte
      {"a\xC3", u"a\uFFFD"},                   // cut short at the end
      {"\xC3(", u"\uFFFD("},                   // a continuation that is not one
      {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong "/"
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
  // Lone surrogates from Java's side.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800)}), "a\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00), u'b'}), "\xEF\xBF\xBD" "b");
}

}  // namespace
}  // namespace hw
