/*
 * Tests the number and text helpers on tables of inputs and expected outputs. Shared rules run
 * through the tables: amounts show no zero before the decimal point, Str puts a blank before
 * non-negative numbers, and halves round away from zero. BoxNumber reads the decimal commas and
 * thousands groupings a user may type, where Val stops at the first comma. One test runs under a
 * comma-decimal locale to show that none of these helpers depend on the process locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "core/prompts.h"
#include "core/text_format.h"
#include "core/unexpected_error.h"
#include "support/comma_locale.h"

namespace qb {
namespace {

struct DoubleCase {
  double value;
  const char* text;
};

// FormatAmount gives two decimals and comma grouping, with no zero before the point. Halves round
// away from zero, and a value that rounds to zero loses its sign. For example, 999.995 rounds to
// 1000.00 and is grouped as 1,000.00.
TEST(FormatAmount, TableOfDoubles) {
  const DoubleCase cases[] = {
      {0, ".00"},
      {0.5, ".50"},
      {1.5, "1.50"},
      {2, "2.00"},
      {100, "100.00"},
      {999.99, "999.99"},
      {1000, "1,000.00"},
      {1234.5, "1,234.50"},
      {-1234.5, "-1,234.50"},
      {1234567.891, "1,234,567.89"},
      {12345678901.234, "12,345,678,901.23"},
      {2.675, "2.68"},  // half away from zero on the 15-digit decimal form
      {0.005, ".01"},
      {0.004, ".00"},
      {-0.004, ".00"},  // no sign on a value that shows as zero
      {-0.005, "-.01"},
      {999.995, "1,000.00"},
      {0.0000001, ".00"},
      {1e20, "100,000,000,000,000,000,000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAmount(c.value), c.text) << c.value;
}

TEST(FormatAmount, FloatFactorsAsSetUpShowsThem) {
  // Widening a float gives a value such as 0.100000001490116 for 0.1f, which must still show as
  // .10.
  EXPECT_EQ(FormatAmount(static_cast<double>(0.5f)), ".50");
  EXPECT_EQ(FormatAmount(static_cast<double>(1.5f)), "1.50");
  EXPECT_EQ(FormatAmount(static_cast<double>(0.1f)), ".10");
  EXPECT_EQ(FormatAmount(static_cast<double>(33.3f)), "33.30");
}

TEST(FormatAmount, Currency) {
  EXPECT_EQ(FormatAmount(Currency()), ".00");
  // The raw value is in ten-thousandths: 12345 is 1.2345, shown as 1.23, and 12350 is 1.235,
  // rounded up to 1.24.
  EXPECT_EQ(FormatAmount(Currency::FromRaw(12345)), "1.23");
  EXPECT_EQ(FormatAmount(Currency::FromRaw(12350)), "1.24");
  EXPECT_EQ(FormatAmount(Currency::FromRaw(-12350)), "-1.24");
  EXPECT_EQ(FormatAmount(Currency::FromRaw(-49)), ".00");
  EXPECT_EQ(FormatAmount(Currency::FromDouble(1234567.5)), "1,234,567.50");
  // The int64 minimum is -922337203685477.5808 and must format without overflowing.
  EXPECT_EQ(FormatAmount(Currency::FromRaw(std::numeric_limits<int64_t>::min())),
            "-922,337,203,685,477.58");
}

// Text is formatted when all of it reads as a number; blanks, a dollar sign, grouping commas and
// an exponent are accepted. Anything else comes back as given.
TEST(FormatAmount, TextThatIsNotANumberComesBackUnchanged) {
  EXPECT_EQ(FormatAmount("abc"), "abc");
  EXPECT_EQ(FormatAmount(std::string("4")), "4.00");
  EXPECT_EQ(FormatAmount(std::string_view("")), "");
  EXPECT_EQ(FormatAmount(std::string_view("12abc")), "12abc");
  EXPECT_EQ(FormatAmount(std::string_view(".")), ".");
  EXPECT_EQ(FormatAmount(std::string_view("12.5")), "12.50");
  EXPECT_EQ(FormatAmount(std::string_view(" 3 ")), "3.00");
  EXPECT_EQ(FormatAmount(std::string_view("-1,234.5")), "-1,234.50");
  EXPECT_EQ(FormatAmount(std::string_view("$7")), "7.00");
  EXPECT_EQ(FormatAmount(std::string_view("1e3")), "1,000.00");
}

// FormatMoney puts the dollar sign after any minus and does not group thousands.
TEST(FormatMoney, Table) {
  const DoubleCase cases[] = {
      {5, "$5.00"},   {0.5, "$.50"},    {0, "$.00"},      {1234.5, "$1234.50"},
      {-5, "-$5.00"}, {2.675, "$2.68"}, {-0.001, "$.00"}, {1000000, "$1000000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMoney(c.value), c.text) << c.value;
  EXPECT_EQ(FormatMoney(Currency::FromDouble(12.5)), "$12.50");
  EXPECT_EQ(FormatMoney(Currency::FromRaw(-12350)), "-$1.24");
}

// Str keeps 15 significant digits for doubles and switches to E notation from 1E+15 up and below
// .0001. That is why 0.1 + 0.2, which is 0.30000000000000004, shows as .3.
TEST(Str, Doubles) {
  const DoubleCase cases[] = {
      {5.0, " 5"},           {-5.0, "-5"},
      {0.0, " 0"},           {0.5, " .5"},
      {-0.25, "-.25"},       {12.125, " 12.125"},
      {0.1 + 0.2, " .3"},    {123456789012345.0, " 123456789012345"},
      {1e15, " 1E+15"},      {1.5e20, " 1.5E+20"},
      {0.0001, " .0001"},    {0.00001, " 1E-05"},
      {-1.5e-5, "-1.5E-05"}, {1e-100, " 1E-100"},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(c.value), c.text) << c.value;
}

// A float keeps seven significant digits, so 1e7f is the first whole value shown with an exponent.
TEST(Str, FloatsUseSevenDigits) {
  EXPECT_EQ(Str(0.1f), " .1");
  EXPECT_EQ(Str(1.1f), " 1.1");
  EXPECT_EQ(Str(33.3f), " 33.3");
  EXPECT_EQ(Str(-2.5f), "-2.5");
  EXPECT_EQ(Str(9999999.0f), " 9999999");
  EXPECT_EQ(Str(1e7f), " 1E+07");
}

TEST(Str, IntegersAndNumberText) {
  EXPECT_EQ(Str(12), " 12");
  EXPECT_EQ(Str(-3), "-3");
  EXPECT_EQ(Str(0), " 0");
  EXPECT_EQ(Str(static_cast<int16_t>(7)), " 7");
  EXPECT_EQ(Str(-32768LL), "-32768");
  // NumberText is the same text as Str without the leading blank.
  EXPECT_EQ(NumberText(2.5f), "2.5");
  EXPECT_EQ(NumberText(0.5), ".5");
  EXPECT_EQ(NumberText(-3.0), "-3");
}

struct ValCase {
  const char* text;
  double value;
};

// Val reads the longest leading number and skips blanks and tabs anywhere inside it. A comma or a
// second point ends the number, D is also an exponent mark, and an exponent with no digits is
// ignored. &H and &O read hex and octal; up to four hex digits wrap to a signed 16-bit value, so
// &HFFFF gives -1, while &H10000 stays 65536.
TEST(Val, ReadsTheLeadingNumber) {
  const ValCase cases[] = {
      {"12", 12},        {"  -12.5abc", -12.5},
      {"", 0},           {"abc", 0},
      {"1 000", 1000},   {"1e3", 1000},
      {"1E-2", 0.01},    {"1e", 1},
      {"1e+", 1},        {"1.5D2", 150},
      {".5", 0.5},       {"5.", 5},
      {"1,000", 1},      {"&HFF", 255},
      {"&hff", 255},     {"&HFFFF", -1},
      {"&H7FFF", 32767}, {"&H10000", 65536},
      {"&O17", 15},      {"&", 0},
      {"&X1", 0},        {"+7", 7},
      {"1.2.3", 1.2},    {"\t42\n", 42},
      {"-", 0},          {"- 3", -3},
      {"--3", 0},        {"0012", 12},
      {"3 . 5", 3.5},    {"2001.1", 2001.1},
      {"#TRUE#", 0},     {"-0", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

TEST(Val, OutOfRange) {
  // An overflow reads as infinity with its sign, and an underflow reads as zero.
  EXPECT_TRUE(std::isinf(Val("1e400")));
  EXPECT_LT(Val("-1e400"), 0);
  EXPECT_EQ(Val("1e-400"), 0);
  EXPECT_TRUE(std::isinf(Val("&H123456789ABCDEF012")));
  // The mantissa's own length counts: many leading zeros make it tiny, many
  // digits before a small negative exponent make it huge.
  EXPECT_EQ(Val("." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(Val("-0." + std::string(400, '0') + "1"), 0);
  EXPECT_TRUE(std::isinf(Val("1" + std::string(500, '0') + "e-100")));
  EXPECT_EQ(Val("1" + std::string(300, '0') + "e-700"), 0);
  EXPECT_TRUE(std::isinf(Val(std::string(400, '9'))));
}

struct PadCase {
  const char* text;
  int width;
  const char* padded;
};

// PadText trims blanks and then right-aligns the text in a field counted in UTF-8 characters. Text
// longer than the field keeps its last characters, and a width of zero or less gives an empty
// string.
TEST(PadText, Table) {
  const PadCase cases[] = {
      {"abc", 5, "  abc"},
      {" abc ", 5, "  abc"},
      {"abcdef", 3, "def"},
      {"", 2, "  "},
      {"abc", 0, ""},
      {"abc", 3, "abc"},
      {"abc", -1, ""},
      {"\xC3\xA9", 3, "  \xC3\xA9"},
      {"a\xC3\xA9z", 2, "\xC3\xA9z"},
  };
  for (const auto& c : cases) EXPECT_EQ(PadText(c.text, c.width), c.padded) << c.text;
  // Width 80 gives 79 blanks before the one character.
  EXPECT_EQ(PadText("x", 80), std::string(79, ' ') + "x");
  EXPECT_EQ(PadText("x", 90).size(), 81u);  // beyond 80 the field is 80 blanks and the text
}

TEST(OrdinalText, Table) {
  // Like Str, a blank leads non-negative numbers. Endings 11, 12 and 13, including 111 and 112,
  // take th, and so do negative numbers.
  const std::pair<long long, const char*> cases[] = {
      {1, " 1st"},     {2, " 2nd"},     {3, " 3rd"},   {4, " 4th"},
      {10, " 10th"},   {11, " 11th"},   {12, " 12th"}, {13, " 13th"},
      {21, " 21st"},   {22, " 22nd"},   {23, " 23rd"}, {101, " 101st"},
      {111, " 111th"}, {112, " 112th"}, {0, " 0th"},   {-1, "-1th"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(OrdinalText(n), text) << n;
}

TEST(ReplaceAll, Table) {
  // ReplaceAll works left to right on matches that do not overlap and never rescans what it put
  // in. So aaa becomes aa, b to bb cannot loop, and an empty pattern changes nothing.
  EXPECT_EQ(ReplaceAll("a\"b\"", "\"", "'"), "a'b'");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "a"), "aa");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("abc", "b", ""), "ac");
  EXPECT_EQ(ReplaceAll("", "b", "c"), "");
  EXPECT_EQ(ReplaceAll("ab", "b", "bb"), "abb");
}

TEST(IsValidPoolName, Table) {
  // Only ASCII letters, digits, blanks and hyphens pass, and an empty name is valid.
  EXPECT_TRUE(IsValidPoolName(""));
  EXPECT_TRUE(IsValidPoolName("Office Pool-2024"));
  EXPECT_FALSE(IsValidPoolName("a.b"));
  EXPECT_FALSE(IsValidPoolName("x_y"));
  EXPECT_FALSE(IsValidPoolName("caf\xC3\xA9"));
  EXPECT_FALSE(IsValidPoolName("a/b"));
  EXPECT_FALSE(IsValidPoolName("tab\there"));
}

// Only spaces are trimmed; tabs stay.
TEST(Trim, OnlyBlanks) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");
}

TEST(TextFormat, IndependentOfTheProcessLocale) {
  test::CommaDecimalLocale german;
  if (!german.Active()) GTEST_SKIP() << test::kCommaLocaleMissing;
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  // The locale formats 1.5 as 1,5, yet every helper below still writes and reads a point. Val
  // stops at the comma in 1,5 and gives 1, while BoxNumber takes a lone comma as the decimal mark.
  EXPECT_STREQ(probe, "1,5");  // the locale is in force
  EXPECT_EQ(FormatAmount(1234.5), "1,234.50");
  EXPECT_EQ(FormatAmount(std::string_view("2.5")), "2.50");
  EXPECT_EQ(FormatMoney(0.5), "$.50");
  EXPECT_EQ(Str(0.5), " .5");
  EXPECT_EQ(Str(1.5e-5), " 1.5E-05");
  EXPECT_EQ(Str(33.3f), " 33.3");
  EXPECT_EQ(NumberText(-0.75), "-.75");
  EXPECT_DOUBLE_EQ(Val("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(Val("1,5"), 1);
  EXPECT_DOUBLE_EQ(BoxNumber("10,50"), 10.5);
  EXPECT_DOUBLE_EQ(BoxNumber("1,234.5"), 1234.5);
  EXPECT_EQ(AsciiLower("\xC3\x84" "BYE"), "\xC3\x84" "bye");
}

// What a number box holds when the user writes a decimal comma or groups the
// thousands: never an amount other than the one the box shows.
TEST(BoxNumber, ALoneCommaIsTheDecimalMarkAndGroupingCommasAreSkipped) {
  // A single comma followed by digits other than a three-digit group is the decimal mark. A comma
  // followed by exactly three digits groups thousands only when more groups or a point follow. In
  // 1,000 the comma is the decimal mark, so it reads as 1.000, which is 1. In 1,234.50 the comma
  // groups, giving 1234.5, and 12,34.5 stops at the comma, giving 12.
  struct {
    const char* text;
    double value;
  } cases[] = {
      {"10,50", 10.5},        {"62,5", 62.5},         {"-,75", -0.75},       {"135,5", 135.5},
      {" 0,25 ", 0.25},       {"1,000", 1},           {"10.50", 10.5},       {"1,234.50", 1234.5},
      {"1,234,567", 1234567}, {"12,345,678.9", 12345678.9},                  {"1,2,3", 1},
      {"12,34.5", 12},        {"1.5,0", 1.5},         {"", 0},               {"abc", 0},
      {"7", 7},               {"2,5E2", 250},         {",", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(BoxNumber(c.text), c.value) << c.text;
}

// An amount written the German or French way, typed or pasted from a
// spreadsheet of that language: points or no-break spaces group the
// thousands before a decimal comma, and the box holds the amount it shows.
TEST(BoxNumber, ThousandsGroupedByPointsOrNoBreakSpacesBeforeADecimalComma) {
  // Points group only when every group after the first has three digits and a decimal comma
  // follows. Otherwise the first point is the decimal mark and the comma ends the number, so
  // 1.234.5,6 reads as 1.234.
  struct {
    const char* text;
    double value;
  } cases[] = {
      {"1.234,50", 1234.5},
      {"12.345.678,9", 12345678.9},
      {"-1.000,25", -1000.25},
      {"1.234,", 1234},
      {"1\u00A0234,50", 1234.5},        // no-break space
      {"1\u202F234,50", 1234.5},        // narrow no-break space, as French grouping
      {"1\u2009234\u2009567,5", 1234567.5},  // thin space
      {"\u00A0" "62,5\u00A0", 62.5},
      {"2\u00A0500", 2500},
      // Points that do not group thousands leave the comma ending the number.
      {"1.5,0", 1.5},
      {"1.23,5", 1.23},
      {"1.2345,6", 1.2345},
      {"1.234.5,6", 1.234},
      {"1.234,5,6", 1.234},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(BoxNumber(c.text), c.value) << c.text;
}

TEST(AsciiLower, OnlyAsciiLettersChange) {
  // Only A to Z change; bytes of 0x80 and above, such as those of UTF-8 letters, stay as they are.
  EXPECT_EQ(AsciiLower("Bye"), "bye");
  EXPECT_EQ(AsciiLower("\xC3\x89T\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // UTF-8 bytes stay
  EXPECT_EQ(AsciiLower('Q'), 'q');
  EXPECT_EQ(AsciiLower('\xC4'), '\xC4');
}

TEST(UnexpectedError, TextAndReport) {
  // The text has a fixed first line, then the number, the description and the source separated by
  // double spaces.
  EXPECT_EQ(UnexpectedErrorText(5, "Bad thing", "frmMain"),
            "The system has detected an unexpected error.\r\n\nError #5:  Bad thing, Source:  "
            "frmMain");
  ScriptedPrompts p;
  // A report beeps three times and shows one box with the critical icon, carrying the same text.
  ReportUnexpectedError(p, 9, "Subscript out of range", "qb");
  EXPECT_EQ(p.beeps, 3);
  ASSERT_EQ(p.asked.size(), 1u);
  EXPECT_EQ(p.asked[0].icon, MsgIcon::Critical);
  EXPECT_TRUE(p.AnyTextContains("Error #9:  Subscript out of range, Source:  qb"));
}

}  // namespace
}  // namespace qb
