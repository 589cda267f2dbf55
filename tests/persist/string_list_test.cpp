/*
 * Checks that TStringList splits text on CRLF, LF and CR, and that its name=value access ignores
 * case. Also checks that Windows-1252 text survives a round trip through UTF-8.
 */
#include "persist/string_list.h"

#include <gtest/gtest.h>

#include "persist/codepage.h"

namespace zor {
namespace {

TEST(StringList, TextSplitsEveryLineEndStyle) {
  struct Case { const char* text; std::vector<std::string> lines; };
  // A trailing line end adds no empty line, an empty line between two CRLFs is kept, and empty
  // text gives no lines.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    TStringList l;
    l.SetText(c.text);
    EXPECT_EQ(l.Lines(), c.lines) << c.text;
  }
}

TEST(StringList, NameValueAccessIsCaseInsensitive) {
  TStringList l;
  l.Add("Key=one");
  l.Add("Other=two=2");
  EXPECT_EQ(l.Values("KEY"), "one");
  // The split is at the first '=', so the rest of the line, "two=2", is the value.
  EXPECT_EQ(l.Values("other"), "two=2");
  // Writing to an existing name rewrites its line using the name as passed, "key"; an unknown name
  // appends a line.
  l.SetValues("key", "uno");
  EXPECT_EQ(l.Strings(0), "key=uno");
  l.SetValues("New", "x");
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.IndexOfName("missing"), -1);
  // Index 3 is one past the last line and throws.
  EXPECT_THROW(l.Strings(3), EMoxException);
}

TEST(Codepage, Windows1252RoundTripsThroughUtf8) {
  const std::string cp = "caf\xE9 \x80 \x93x\x94";
  const std::string utf8 = cp1252ToUtf8(cp);
  EXPECT_EQ(utf8, "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D");
  EXPECT_EQ(utf8ToCp1252(utf8), cp);
  // A character with no byte in the code page becomes "?".
  EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");
}

}  // namespace
}  // namespace zor
