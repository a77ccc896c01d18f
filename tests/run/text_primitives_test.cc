/*
 * Pins down exact results of the text routines: lengths, case changes, comparisons, character
 * classes, conversions between text and integers, and error texts. The routines with upper-case
 * names hand back results and errors through reference arguments, so several outputs start from
 * values such as -1 or 4242 that show whether a routine wrote them. Where no error is expected,
 * errmes may be checked against a fresh errmes70(). Tests that make one of these routines report
 * an error create a RunEnvForTest first.
 */
#include "run/text/text_primitives.h"

#include <gtest/gtest.h>

#include "support/test_terminal.h"

TEST(TextPrimitives, TrimmedLength) {
  struct Case {
    const char* name;
    std::string text;
    int want;
  };
  std::string long_text(400, ' ');
  long_text[0] = 'a';
  // The last character that is not blank sits at index 251, so the length wanted is 252, whatever
  // blanks lie before or after it.
  long_text[251] = 'b';
  // A text of blanks alone has length 1, and only an empty text has 0; leading blanks count, so "
  // a  " gives 2.
  const Case cases[] = {
      {"word and blanks", "ab   ", 2}, {"inner blank", "a b", 3},   {"no blank", "abc", 3},
      {"all blank", "    ", 1},       {"empty", "", 0},            {"long with far word", long_text, 252},
      {"leading blank", " a  ", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string errmes;
    int length = -1;
    MRSLL(c.text, length, errmes);
    EXPECT_EQ(length, c.want);
  }
}

TEST(TextPrimitives, CaseTranslationAndComparison) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  std::string text = "abc-XYZ 09";
  MRTRCS(text, "UPPER  ", errmes);
  EXPECT_EQ(text, "ABC-XYZ 09");
  MRTRCS(text, "LOWER", errmes);
  EXPECT_EQ(text, "abc-xyz 09");
  EXPECT_EQ(errmes, errmes70());
  // The TYPE may carry trailing blanks, as "UPPER  " above, but must itself be in capitals.
  MRTRCS(text, "upper", errmes);
  EXPECT_EQ(errmes, pad_text("E - Invalid TYPE of case translation", 70));
  errmes = errmes70();
  MRTRCS(text, "", errmes);
  EXPECT_EQ(errmes, pad_text("E - Empty TYPE", 70));

  // The target is longer than the four characters swapped; the dots show that CHCS leaves the rest
  // alone.
  std::string swapped(12, '.');
  errmes = errmes70();
  CHCS("aB1z", swapped, errmes);
  EXPECT_EQ(swapped, "Ab1Z........");

  struct Case {
    std::string a, b;
    // Both ignore case and respect leading blanks; they differ on trailing blanks, which only
    // icceq2 ignores.
    int iccheq, icceq2;
  };
  const Case cases[] = {
      {"ABC", "abc ", 0, 1}, {"ABC", "abc", 1, 1}, {" abc", "abc", 0, 0},
      {"    ", "  ", 0, 1},  {"a-b", "A-B", 1, 1}, {"ab", "ac", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + "|" + c.b);
    int equal = -1;
    ICCHEQ(c.a, c.b, equal, errmes);
    EXPECT_EQ(equal, c.iccheq);
    ICCEQ2(c.a, c.b, equal, errmes);
    EXPECT_EQ(equal, c.icceq2);
  }
}

TEST(TextPrimitives, FillAndCharacterClasses) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  std::string text(5, ' ');
  INITCH(text, "*", errmes);
  EXPECT_EQ(text, "*****");
  INITCH(text, "ab", errmes);
  EXPECT_EQ(text, "*****");
  EXPECT_EQ(errmes, pad_text("E-LEN(CH) not 1", 70));
  int digit = -1;
  int letter = -1;
  for (int c = 0; c < 256; ++c) {
    // Where char is signed, codes from 128 up become negative here, and both routines must still
    // answer 0 for them.
    char ch = static_cast<char>(c);
    VXISDG(ch, digit);
    VXISLT(ch, letter);
    EXPECT_EQ(digit, c >= '0' && c <= '9' ? 1 : 0) << c;
    EXPECT_EQ(letter, (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? 1 : 0) << c;
  }
}

TEST(TextPrimitives, TextToInteger) {
  struct Case {
    const char* text;
    int unsigned_flag;  // VXCTIP
    int signed_flag;    // VXCTAI
    int value;          // when accepted
  };
  // Trailing blanks are accepted, leading or inner ones are not. Only VXCTAI takes a minus, and
  // neither takes a plus. The limit applies to the value, not the digit count: 2147483647 passes
  // even behind zeros, one more is refused.
  const Case cases[] = {
      {"12   ", 1, 1, 12},
      {"007", 1, 1, 7},
      {" 12", 0, 0, 0},
      {"1 2", 0, 0, 0},
      {"+5", 0, 0, 0},
      {"-5", 0, 1, -5},
      {"-12", 0, 1, -12},
      {"1.0", 0, 0, 0},
      {"    ", 0, 0, 0},
      {"-", 0, 0, 0},
      {"--5", 0, 0, 0},
      {"- 5", 0, 0, 0},
      {"2147483647", 1, 1, 2147483647},
      {"0000000000002147483647", 1, 1, 2147483647},
      {"2147483648", 0, 0, 0},
      {"99999999999999999999", 0, 0, 0},
      {"-2147483647", 0, 1, -2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string errmes = errmes70();
    int flag = -1;
    // A refused text must leave this value untouched; the refusal shows in the flag alone, with
    // errmes unchanged.
    int value = 4242;
    VXCTIP(c.text, flag, value, errmes);
    EXPECT_EQ(flag, c.unsigned_flag);
    EXPECT_EQ(value, c.unsigned_flag ? c.value : 4242);
    value = 4242;
    VXCTAI(c.text, flag, value, errmes);
    EXPECT_EQ(flag, c.signed_flag);
    EXPECT_EQ(value, c.signed_flag ? c.value : 4242);
    EXPECT_EQ(errmes, errmes70());
  }
}

TEST(TextPrimitives, DigitStringConversionRefusesNonDigitsAndOverflow) {
  RunEnvForTest env;
  std::string errmes = errmes70();
  int value = -1;
  VXCHTI("", value, errmes);
  EXPECT_EQ(value, 0);
  VXCHTI("12a", value, errmes);
  EXPECT_EQ(errmes, pad_text("E-Character is not a digit", 70));
  // Without this reset the earlier error would still satisfy is_error below.
  errmes = errmes70();
  VXCHTI("3000000000", value, errmes);
  EXPECT_TRUE(is_error(errmes));
  EXPECT_EQ(env.terminal.lines.back(), "   (E-Digit string too large for an integer)");
}

TEST(TextPrimitives, IntegerToText) {
  struct Case {
    int value;
    const char* want;
    int length;
  };
  // The least int is built by subtraction because 2147483648 does not fit an int literal. Its text
  // takes 11 of the 12 places, sign included.
  const Case cases[] = {{0, "0           ", 1},
                        {2147483647, "2147483647  ", 10},
                        {-305, "-305        ", 4},
                        {-2147483647 - 1, "-2147483648 ", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    std::string errmes = errmes70();
    std::string text(12, '.');
    int length = 0;
    VXAITC(c.value, text, length, errmes);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(length, c.length);
  }
  RunEnvForTest env;
  std::string errmes = errmes70();
  std::string text(12, ' ');
  int length = 0;
  VXPITC(-1, text, length, errmes);
  EXPECT_EQ(errmes, pad_text("E-Negative integer not allowed here", 70));
}

TEST(TextHelpers, PadTrimAndErrorTexts) {
  EXPECT_EQ(pad_text("abc", 5), "abc  ");
  EXPECT_EQ(pad_text("abcdef", 3), "abc");
  EXPECT_EQ(trim_right("  a b  "), "  a b");
  EXPECT_EQ(trim("  a b  "), "a b");
  // A blank text keeps one blank, matching the length 1 that MRSLL gives it.
  EXPECT_EQ(trimmed("    "), " ");
  EXPECT_TRUE(same_text("Abc  ", "aBC"));
  EXPECT_FALSE(same_text(" abc", "abc"));
  EXPECT_TRUE(is_word("on   ", "on"));
  EXPECT_FALSE(is_word("ON", "on"));
  std::string errmes;
  set_error(errmes, "E-whole text");
  EXPECT_EQ(errmes, "E-whole text");
  // An errmes that already has a size keeps it, so the text is cut to 4 characters, whereas the
  // empty one above took it whole.
  std::string short_errmes(4, ' ');
  set_error(short_errmes, "E-whole text");
  EXPECT_EQ(short_errmes, "E-wh");
  EXPECT_TRUE(is_error(short_errmes));
  // The error text is cut between whole letters, the rest blank.
  std::string letter_errmes(5, ' ');
  // "E-a" fills 3 of the 5 bytes; the last letter needs 3 more, so it is dropped whole and 2
  // blanks follow.
  set_error(letter_errmes, "E-a\xe2\x82\xac");
  EXPECT_EQ(letter_errmes, "E-a  ");
  EXPECT_TRUE(is_warning("W-x"));
  EXPECT_FALSE(is_error(""));
}
