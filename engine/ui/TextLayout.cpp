/*
 * Splits text at line breaks, then wraps each paragraph greedily by repeatedly cutting a line off
 * its front. Lines are views into the caller's text, not copies, so that text must outlive them.
 */
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the longest start of `word` (at least one character) that fits `maxWidth`.
size_t FittingPrefix(std::string_view word, float maxWidth, const TextMeasure& measure) {
  size_t fits = 0;
  size_t end = 0;
  while (end < word.size()) {
    size_t next = end + 1;
    while (next < word.size() && IsContinuationByte(word[next])) ++next;
    // The first character is taken unmeasured, even if too wide, so that WrapParagraph always gets
    // shorter and ends.
    if (fits > 0 && measure(word.substr(0, next)) > maxWidth) break;
    fits = end = next;
  }
  return fits;
}

// Wraps one paragraph (no line breaks in it) into `lines`.
void WrapParagraph(std::string_view paragraph, float maxWidth, const TextMeasure& measure, std::vector<TextLine>& lines) {
  std::string_view rest = paragraph;
  while (true) {
    const float whole = measure(rest);
    if (whole <= maxWidth) {
      lines.push_back({rest, whole});
      return;
    }
    // The longest run of whole words that fits.
    size_t cut = std::string_view::npos;
    // With characters 1 wide and a limit of 5, "aa bb cc" cuts at index 5, giving "aa bb" and
    // leaving "cc". Stopping at the first prefix that is too wide relies on widths growing with
    // length.
    for (size_t space = rest.find(' '); space != std::string_view::npos; space = rest.find(' ', space + 1)) {
      if (space > 0 && measure(rest.substr(0, space)) > maxWidth) break;
      cut = space;
    }
    std::string_view line;
    if (cut != std::string_view::npos && cut > 0) {
      line = rest.substr(0, cut);
      rest.remove_prefix(cut + 1);
    } else {
      const size_t wordEnd = std::min(rest.find(' '), rest.size());
      const size_t length = FittingPrefix(rest.substr(0, wordEnd), maxWidth, measure);
      line = rest.substr(0, length);
      rest.remove_prefix(length);
      // Reached when the piece took the whole word, such as a single character wider than the box.
      if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
    lines.push_back({line, measure(line)});
    // A space dropped at the very end adds no empty line.
    if (rest.empty()) return;
  }
}

}  // namespace

std::vector<TextLine> LayOutText(std::string_view text, bool wrap, float maxWidth, const TextMeasure& measure) {
  std::vector<TextLine> lines;
  while (true) {
    const size_t end = text.find('\n');
    const std::string_view paragraph = text.substr(0, end);
    if (wrap && !paragraph.empty())
      WrapParagraph(paragraph, maxWidth, measure, lines);
    else
      lines.push_back({paragraph, paragraph.empty() ? 0.0f : measure(paragraph)});
    // Checked after the push, so empty text gives one empty line and "a\n" gives two.
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

}  // namespace engine
