/*
 * Checks the number readers of shared/numbers.h against fixed cases and, for reals, against strtod
 * on random tokens. A real token may mark its exponent with E, D or a bare sign after the
 * mantissa, and must round to the nearest double. A rejected token leaves the output variable as
 * it was. The prefix readers return how many leading bytes of a text form a plain number and leave
 * the rest to the caller. Fixed fields imply decimals when no point is written, and a decimal
 * comma is reported only where no other reading fits.
 */
#include "shared/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace kelmar {
namespace {

struct RealCase {
  const char* token;
  double value;
};

TEST(ParseReal, AcceptsEveryWrittenForm) {
  // "1.5-3" and "1.5+3" show a sign after the mantissa starting an exponent. "1e-400" underflows
  // and is accepted as 0.0, while "1e400" in the rejected list overflows.
  const RealCase cases[] = {
      {"0", 0.0},         {"1", 1.0},          {"-2.5", -2.5},       {"+3.", 3.0},
      {".5", 0.5},        {"-.25", -0.25},     {"1.5E-3", 1.5e-3},   {"1.5e3", 1500.0},
      {"1.5D-3", 1.5e-3}, {"1.5d+2", 150.0},   {"1.5-3", 1.5e-3},    {"1.5+3", 1500.0},
      {"2e0", 2.0},       {"0.1", 0.1},        {"-0.000123", -0.000123},
      {"12.00000", 12.0}, {"-482.7269", -482.7269}, {"1e-400", 0.0},
  };
  for (const RealCase& c : cases) {
    // v starts at -99 so that a parse which returns true without writing v still fails the value
    // check.
    double v = -99.0;
    EXPECT_TRUE(parseReal(c.token, v)) << c.token;
    EXPECT_EQ(v, c.value) << c.token;
  }
}

TEST(ParseReal, RoundsToTheNearestDouble) {
  double v = 0.0;
  ASSERT_TRUE(parseReal("0.1", v));
  EXPECT_EQ(v, 0.1);
  // This is the smallest normal double written with a D exponent, so correct rounding is checked
  // at the edge of the normal range.
  ASSERT_TRUE(parseReal("2.2250738585072014D-308", v));
  EXPECT_EQ(v, 2.2250738585072014e-308);
  // -0 and +0 compare equal, so only signbit shows that the sign was kept.
  ASSERT_TRUE(parseReal("-0", v));
  EXPECT_TRUE(std::signbit(v));
}

TEST(ParseReal, AgreesWithTheCLibraryOnRandomTokens) {
  // short and long mantissas, with and without exponents, around the limits
  // of the exact fast conversion
  std::mt19937_64 rng(12345);
  // The seed is fixed, so each failing token recurs on every run. Mantissas run up to 11 integer
  // and 13 fraction digits, with exponents from -30 to 30.
  for (int i = 0; i < 200000; ++i) {
    int intDigits = int(rng() % 12), fracDigits = int(rng() % 14);
    // A lone "." is rejected, so at least one digit is forced.
    if (intDigits + fracDigits == 0) intDigits = 1;
    std::string t = rng() % 2 ? "-" : "";
    for (int k = 0; k < intDigits; ++k) t += char('0' + rng() % 10);
    t += '.';
    for (int k = 0; k < fracDigits; ++k) t += char('0' + rng() % 10);
    if (rng() % 3 == 0) {
      t += 'E';
      t += std::to_string(int(rng() % 61) - 30);
    }
    double v = 0.0;
    ASSERT_TRUE(parseReal(t, v)) << t;
    // The results must match exactly, not within a tolerance.
    ASSERT_EQ(v, std::strtod(t.c_str(), nullptr)) << t;
  }
}

TEST(PlainPrefix, TakesThePlainNumberAtTheStartOfAText) {
  // what follows the number is left to the caller: a blank, an exponent,
  // a second point, more digits than the plain form takes
  const struct {
    const char* text;
    std::size_t real;     // bytes plainRealPrefix takes
    std::size_t integer;  // bytes plainIntegerPrefix takes
  } cases[] = {
      {"2.529357 0.3", 8, 1}, {"-0.000020", 9, 2}, {"+7 x", 2, 2},        {"1.5e3", 3, 1},
      {"1.2.3", 3, 1},        {".5", 2, 0},        {"5.", 2, 1},          {"-", 0, 0},
      {"", 0, 0},             {"x1", 0, 0},        {"123456789 1", 9, 9}, {"1234567890", 10, 0},
      {"123456789012345", 15, 0}, {"1234567890123456", 0, 0}, {"0.30000000000000004", 0, 1},
  };
  // The integer form takes at most 9 digits: "123456789" gives 9, but "1234567890" gives 0. The
  // real form takes 15 digits but not 16, and the 17-digit "0.30000000000000004" gives 0.
  for (const auto& c : cases) {
    double r = -9.0;
    int i = -9;
    EXPECT_EQ(plainRealPrefix(c.text, r), c.real) << c.text;
    EXPECT_EQ(plainIntegerPrefix(c.text, i), c.integer) << c.text;
    // The value is checked against strtod applied only to the bytes reported as taken.
    if (c.real > 0) {
      EXPECT_EQ(r, std::strtod(std::string(c.text, c.real).c_str(), nullptr)) << c.text;
    }
    if (c.integer > 0) {
      EXPECT_EQ(i, std::atoi(std::string(c.text, c.integer).c_str())) << c.text;
    }
  }
}

TEST(ParseReal, RejectsWhatIsNotANumber) {
  const char* rejected[] = {"",      "Low",  "Frequencies", "T",     "F",    ".",   "-",    "+.",
                            "1.5E",  "1.5-", "1.5e+",      "1..2",  "1,5",  "1.5x", "0x10", "inf",
                            "nan",   "1e400", "--1",       "1.5E3.", "E5",  "'1'",  "1 2"};
  for (const char* t : rejected) {
    double v = 7.0;
    EXPECT_FALSE(parseReal(t, v)) << t;
    // A failed parse must not touch v.
    EXPECT_EQ(v, 7.0) << t;
  }
}

TEST(ParseInteger, AcceptsDigitsAndTruncatesReals) {
  const struct {
    const char* token;
    int value;
  } cases[] = {{"0", 0},   {"3", 3},       {"-12", -12},    {"+7", 7},     {"2.7", 2},
               {"-2.7", -2}, {"1e2", 100}, {"1.5-3", 0},    {"9.99", 9},   {"2147483647", 2147483647},
               {"-2147483648", -2147483647 - 1}, {"007", 7}};
  // Reals are truncated toward zero: "-2.7" gives -2 and "1.5-3" gives 0. Both int limits are
  // accepted, while one past either limit is rejected in the next test.
  for (const auto& c : cases) {
    int v = -99;
    EXPECT_TRUE(parseInteger(c.token, v)) << c.token;
    EXPECT_EQ(v, c.value) << c.token;
  }
}

TEST(ParseInteger, RejectsWordsAndValuesOutOfRange) {
  const char* rejected[] = {"Total", "Frequencies", "Low", "T", "F", "1x", "", "-",
                            "2147483648", "-2147483649", "1e10", "A'", "--"};
  for (const char* t : rejected) {
    int v = 5;
    EXPECT_FALSE(parseInteger(t, v)) << t;
    EXPECT_EQ(v, 5) << t;
  }
}

TEST(ParseFixedField, ImpliedDecimalsBlanksAndPoints) {
  const struct {
    const char* field;
    double value;
  } cases[] = {{"      12345", 123.45}, {"   123.4567", 123.4567}, {"           ", 0.0}, {"", 0.0},
               {"  34567", 345.67},     {" 1 2 3 4 5 ", 123.45},   {"    -95", -0.95}, {"   210.5", 210.5},
               {"  12345E1", 1234.5},   {"   1.5D+2", 150.0}};
  for (const auto& c : cases) {
    double v = -1.0;
    // With 2 implied decimals, "      12345" reads 123.45 and "  12345E1" reads 1234.5. Blanks
    // inside the field are dropped, a written point overrides the implied decimals, and an
    // all-blank or empty field reads 0.
    EXPECT_TRUE(parseFixedField(c.field, 2, v)) << c.field;
    EXPECT_DOUBLE_EQ(v, c.value) << c.field;
  }
  double v = 0.0;
  EXPECT_FALSE(parseFixedField("  12a45", 2, v));
  EXPECT_FALSE(parseFixedField("  cm-1", 2, v));
}

// A decimal comma is told from a list of values only where nothing else
// fits: a number with its comma for a point, and neither a point nor a
// second comma.
TEST(DecimalComma, TokensWrittenWithADecimalComma) {
  const struct {
    const char* token;
    bool decimalComma;
  } cases[] = {
      {"1,008", true},        {"0,01", true},        {"-1,5", true},        {"+12,0", true},
      {"15,99491", true},     {"1,5E-3", true},      {"1,5d2", true},       {"1,5-3", true},
      {"12.0,15.99", false},  {"1.0,2", false},      {"16,1,1", false},     {"1,,2", false},
      {",008", false},        {"1,", false},         {"1,e5", false},       {"-,5", false},
      {"1,008/", false},      {"'1,008'", false},    {"H,1", false},        {"1,H", false},
      {"1.008", false},       {"1008", false},       {",", false},          {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(writtenWithDecimalComma(c.token), c.decimalComma) << c.token;
}

TEST(DecimalComma, FirstSuchTokenOfALine) {
  const struct {
    const char* line;
    const char* token;
  } cases[] = {
      {"12,0 12,0 1,00783", "12,0"},     {"12.0 1.00783\t1,00783 2,5", "1,00783"},
      {"12.0,15.99 16,1,1 1,008", "1,008"}, {"12.0, 15.99, 1.008", ""},
      {"0,01   step", "0,01"},            {"", ""},
      {"  \t ", ""},                     {"1 2 3", ""},
  };
  // Tokens are split on blanks and tabs. The first token that passes writtenWithDecimalComma is
  // returned, or an empty string when none does.
  for (const auto& c : cases) EXPECT_EQ(firstDecimalCommaToken(c.line), c.token) << c.line;
}

}  // namespace
}  // namespace kelmar
