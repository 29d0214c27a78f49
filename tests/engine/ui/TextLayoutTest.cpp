// Breaking texts into lines, with a font whose every character is one unit wide.
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

float Characters(std::string_view run) {
  float count = 0;
  for (char c : run) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0f : 0.0f;
  return count;
}

std::vector<std::string> Lines(std::string_view text, bool wrap, float width) {
  std::vector<std::string> lines;
  for (const TextLine& line : LayOutText(text, wrap, width, Characters)) {
    EXPECT_EQ(line.width, Characters(line.text)) << line.text;
    lines.emplace_back(line.text);
  }
  return lines;
}

TEST(TextLayoutTest, LinesBreakAtSpacesAndLineBreaksAndLongWordsBetweenCharacters) {
  struct Case {
    const char* text;
    bool wrap;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits on one line", true, 16, {"fits on one line"}},
      {"nothing sent unless you accept", true, 12, {"nothing sent", "unless you", "accept"}},
      {"nothing sent unless you accept", false, 12, {"nothing sent unless you accept"}},  // overflows, as asked
      {"two\nparagraphs here", true, 10, {"two", "paragraphs", "here"}},
      {"two\nlines", false, 2, {"two", "lines"}},  // line breaks hold without wrapping too
      {"a\n\nb", true, 5, {"a", "", "b"}},          // an empty line keeps its height
      {"", true, 5, {""}},
      {"unbreakable word", true, 5, {"unbre", "akabl", "e", "word"}},
      {"ab", true, 0, {"a", "b"}},  // no room at all: still one character a line, never none
      {"\xC3\xA9t\xC3\xA9 \xC3\xA0 Paris", true, 3, {"\xC3\xA9t\xC3\xA9", "\xC3\xA0", "Par", "is"}},  // by character, not byte
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.wrap, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
}

}  // namespace
}  // namespace engine
