#pragma once
// Looking for a phrase in rendered or printed text wherever its lines wrap.
// Where a line breaks depends on the fonts of the machine (a stand-in for a
// font the program names has other widths), so a phrase is looked for with
// every run of blanks, tabs, line breaks and page ends folded into one blank.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace qb::test {

// `text` with every run of whitespace made one blank; a run at either end is
// kept as one blank too, so a phrase can ask for a word to end or begin there.
inline std::string FoldWhitespace(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = true;
      continue;
    }
    if (blank) folded += ' ';
    blank = false;
    folded += c;
  }
  if (blank) folded += ' ';
  return folded;
}

// Whether `text` holds `phrase`, both folded. A blank at an end of the phrase
// asks for a word to end or begin there, or the text to: "Team 1 " is not
// found in "Team 10".
inline ::testing::AssertionResult HasPhrase(std::string_view text, std::string_view phrase) {
  const std::string folded = " " + FoldWhitespace(text) + " ";
  const std::string wanted = FoldWhitespace(phrase);
  if (folded.find(wanted) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << wanted << "\" is not in the text: \""
         << (folded.size() > 2000 ? folded.substr(0, 2000) + "..." : folded) << "\"";
}

}  // namespace qb::test
