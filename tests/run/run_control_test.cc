/*
 * Exercises the routines that set and read a run's control settings, which are kept as single
 * letters in one text and as numbers in an integer table. The tests mostly call a setter, read the
 * value back through the matching getter's output arguments, then look at the store itself to see
 * which letter or number lies behind it. Failures come back in a 70-character error text, where
 * errmes70() is the state with no error, so tests renew that text before provoking the next
 * failure. Letters planted directly in the store show how readers treat values that no setter
 * would normally leave there.
 */
#include "run/run_control.h"

#include <gtest/gtest.h>

#include "run/units/unit_files.h"
#include "run/text/text_primitives.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {


// Positions count from 1, matching the VXRCON(p:p) notation in the error texts: pos(8) is the
// letter that VXSIL complains about as VXRCON(8:8).
char pos(int p) { return run_control_store().pos(p); }
int integer(int k) { return run_control_store().integer(k); }

// Compares whole lines, so the three leading blanks are part of the match. It tells the boxed
// fatal message apart from a plain error line, which some getters print alone.
bool box_shown(const TestTerminal& terminal) {
  for (const std::string& line : terminal.lines) {
    if (line == "   A fatal error has occurred while running this program.") return true;
  }
  return false;
}

}  // namespace

// The same few variables are reused throughout, so a getter must really write its output for the
// next check to hold. Where an output must stay untouched, it is first set to -5.
TEST(RunControl, SettersStoreTheirLettersAndGettersReadThem) {
  RunEnvForTest env;
  std::string e = errmes70();
  int flag = -1, unit = -1, report = -1;
  char letter = '?';
  std::string text(6, '.');

  VXSREC(1, e);  VXREC(flag, e);  EXPECT_EQ(flag, 1);
  VXSREC(0, e);  VXREC(flag, e);  EXPECT_EQ(flag, 0);  EXPECT_EQ(pos(1), 'n');
  // The setting is held as a letter, not as the number passed, so 5 comes back as 1.
  VXSCMF(5, e);  VXCMDF(flag, e); EXPECT_EQ(flag, 1);
  VXSSIL(1, e);  VXSIL(flag, e);  EXPECT_EQ(flag, 1);  EXPECT_EQ(pos(8), 's');
  VXSTLF(0, e);  VXTLF(flag, e);  EXPECT_EQ(flag, 0);
  VXSEFO(1, e);  VXEFO(flag, e);  EXPECT_EQ(flag, 1);
  VXSECI(0, e);  VXECI(flag, e);  EXPECT_EQ(flag, 0);
  // The letters differ by position: on is 'c' at 3 and 'y' at 25, while off is 'b' at 5. Code that
  // looks at the store directly cannot assume 'y' and 'n'.
  VXSSCC(1, e);  EXPECT_EQ(pos(3), 'c');
  VXSFPR(0, e);  EXPECT_EQ(pos(5), 'b');
  VXSWER(1, e);  EXPECT_EQ(pos(25), 'y');
  // The caller's six-character text is filled to its full width, so an empty setting reads as six
  // blanks and "K" gets five blanks after it.
  VXSAPN("");    VXAPN(text);     EXPECT_EQ(text, "      ");
  VXSAPN("K");   VXAPN(text);     EXPECT_EQ(text, "K     ");

  VXSSTP(1);  VXISTP(flag);  EXPECT_EQ(flag, 1);
  // VXISTP has no error argument; an unknown letter such as 'q' simply reads as 0.
  run_control_store().pos(21) = 'q';
  VXISTP(flag);  EXPECT_EQ(flag, 0);

  VXSSIF(1, 17, e);  VXSIF(flag, unit, e);  EXPECT_EQ(flag, 1);  EXPECT_EQ(unit, 17);
  // Switching off ignores the unit passed with it: integer 2 keeps 17, not 99, and the getter
  // leaves the caller's unit alone while the flag is 0.
  VXSSIF(0, 99, e);  unit = -5;  VXSIF(flag, unit, e);
  EXPECT_EQ(flag, 0);  EXPECT_EQ(unit, -5);  EXPECT_EQ(integer(2), 17);

  VXSRPT(1, 9, e);  VXRPT(flag, unit, e);  EXPECT_EQ(flag, 1);  EXPECT_EQ(unit, 9);
  VXSRPT(0, 0, e);  VXRPT(flag, unit, e);  EXPECT_EQ(flag, 0);

  // The second value counts only while the first is on: (1, 0) reads back as 1 and 0, but (0, 1)
  // reads back as 0 and 0.
  VXSCLF(1, 1, e);  VXCLF(flag, report, e);  EXPECT_EQ(flag, 1);  EXPECT_EQ(report, 1);
  VXSCLF(1, 0, e);  VXCLF(flag, report, e);  EXPECT_EQ(flag, 1);  EXPECT_EQ(report, 0);
  VXSCLF(0, 1, e);  VXCLF(flag, report, e);  EXPECT_EQ(flag, 0);  EXPECT_EQ(report, 0);

  VXSSTI('u', 3, e);  VXSTI(letter, unit, e);  EXPECT_EQ(letter, 'u');  EXPECT_EQ(unit, 3);
  VXSSTI('n', 8, e);  unit = -5;  VXSTI(letter, unit, e);
  EXPECT_EQ(letter, 'n');  EXPECT_EQ(unit, -5);

  VXSLOG(1, 7, 'b', e);  VXLOG(letter, unit, e);  EXPECT_EQ(letter, 'b');  EXPECT_EQ(unit, 7);
  // As with VXSSIF, turning the setting off keeps the earlier unit 7 in integer 3 and drops the
  // 99.
  VXSLOG(0, 99, ' ', e);  unit = -5;  VXLOG(letter, unit, e);
  EXPECT_EQ(letter, 'n');  EXPECT_EQ(unit, -5);  EXPECT_EQ(integer(3), 7);

  struct Eha { const char* set; const char* want; char stored; };
  // Trailing blanks in the given word do not matter, and the word is rebuilt from one stored
  // letter, padded to six characters on the way out.
  for (const Eha& c : {Eha{"on", "on    ", 'y'}, Eha{"off  ", "off   ", 'n'}, Eha{"local", "local ", 'l'}}) {
    VXSEHA(c.set, e);
    VXEHA(text, e);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(pos(13), c.stored);
  }
  EXPECT_EQ(e, errmes70());
  EXPECT_TRUE(env.terminal.lines.empty());
}

TEST(RunControl, CheckingSettersRefuseOtherLetters) {
  RunEnvForTest env;
  std::string e = errmes70();
  // The words are case-sensitive: "on" is accepted in the test above, "ON" is not.
  VXSEHA("ON", e);
  EXPECT_EQ(e, pad_text("E-Unexpected EHA", 70));

  e = errmes70();
  run_control_store().pos(19) = 'n';
  // The refusal protects the letter but not the number: position 19 stays 'n', yet integer 3 holds
  // 7 afterwards.
  VXSLOG(1, 7, 'x', e);
  EXPECT_EQ(e, pad_text("E-Unexpected OUTCH", 70));
  EXPECT_EQ(integer(3), 7);
  EXPECT_EQ(pos(19), 'n');

  e = errmes70();
  // Unlike VXSLOG, this setter reports the bad letter and still leaves it in the store, so the
  // next reader meets it too.
  VXSSTI('x', 4, e);
  EXPECT_EQ(e, pad_text("E-Unexpected ISSTI", 70));
  EXPECT_EQ(pos(9), 'x');
  // The next getter repairs it and fails in its turn.
  e = errmes70();
  char letter = '?';
  int unit = -5;
  VXSTI(letter, unit, e);
  EXPECT_EQ(letter, 'n');
  EXPECT_EQ(unit, -5);
  EXPECT_EQ(pos(9), 'n');
  EXPECT_EQ(e, pad_text("E-Unexpected STI info in VXRCON(9:9)", 70));
}

// Plants 'z' at each getter's position and runs the getter twice, first with no error and then
// with one already present. Getters marked as repairing overwrite the bad letter with 'n'; the
// others leave it, so they would fail again on the next call.
TEST(RunControl, GettersOnAnUnexpectedLetter) {
  struct Case {
    const char* name;
    int position;
    void (*get)(int&, std::string&);
    bool repairs;
    bool box;
    const char* error;
    int flag;  // the output afterwards: -7 means left as it was
  };
  // Other outputs are folded into FLAG: -7 while all of them stay untouched.
  const Case cases[] = {
      {"VXREC", 1, [](int& f, std::string& e) { VXREC(f, e); }, true, false,
       "E-UNEXPECTED VALUE OF VXRCON(1:1)", 0},
      {"VXCMDF", 7, [](int& f, std::string& e) { VXCMDF(f, e); }, false, true,
       "E-UNEXPECTED VALUE OF VXRCON(7:7)", -7},
      {"VXSIL", 8, [](int& f, std::string& e) { VXSIL(f, e); }, true, true,
       "E-Unexpected SILENT info in VXRCON(8:8)", -7},
      {"VXTLF", 10, [](int& f, std::string& e) { VXTLF(f, e); }, true, true,
       "E-Unexpected FRAMING TEST info in VXRCON(10:10)", -7},
      {"VXSIF", 11, [](int& f, std::string& e) { int u = -7; VXSIF(f, u, e); EXPECT_EQ(u, -7); },
       true, true, "E-Unexpected SIF info in VXRCON(11:11)", 0},
      {"VXCLF", 12, [](int& f, std::string& e) { int r = 5; VXCLF(f, r, e); EXPECT_EQ(r, 0); },
       true, true, "E-Unexpected CONVERSION info in VXRCON(12:12)", -7},
      {"VXEHA", 13, [](int& f, std::string& e) { std::string t = "kept  "; VXEHA(t, e); if (t != "kept  ") f = 0; },
       false, true, "E-UNEXPECTED VALUE OF VXRCON(13:13)", -7},
      {"VXEFO", 15, [](int& f, std::string& e) { VXEFO(f, e); }, false, true,
       "E-UNEXPECTED VALUE OF VXRCON(15:15)", -7},
      {"VXECI", 17, [](int& f, std::string& e) { VXECI(f, e); }, false, true,
       "E-UNEXPECTED VALUE OF VXRCON(17:17)", -7},
      {"VXLOG", 19,
       [](int& f, std::string& e) { char c = 'z'; int u = -7; VXLOG(c, u, e); EXPECT_EQ(u, -7); if (c != 'n') f = 0; },
       true, true, "E-Unexpected LOG info in VXRCON(19:19)", -7},
      {"VXRPT", 23, [](int& f, std::string& e) { int u = -7; VXRPT(f, u, e); EXPECT_EQ(u, -7); }, true, true,
       "E-Unexpected Report info in VXRCON(23:23)", -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      RunEnvForTest env;
      run_control_store().pos(c.position) = 'z';
      std::string e = errmes70();
      int flag = -7;
      c.get(flag, e);
      EXPECT_EQ(e, pad_text(c.error, 70));
      EXPECT_EQ(flag, c.flag);
      // For example, VXSIL turns position 8 into 'n', while VXCMDF leaves 'z' at position 7.
      EXPECT_EQ(pos(c.position), c.repairs ? 'n' : 'z');
      EXPECT_EQ(box_shown(env.terminal), c.box);
      // The error text in parentheses is the last line printed in each case, including VXREC,
      // which shows no box.
      EXPECT_EQ(env.terminal.lines.back(), "   (" + std::string(c.error) + ")");
    }
    {
      // A run that is already failing: repairing getters stay quiet, plain
      // ones replace the error text.
      RunEnvForTest env;
      run_control_store().pos(c.position) = 'z';
      std::string e = pad_text("E-earlier", 70);
      int flag = -7;
      c.get(flag, e);
      // With "E-earlier" present, VXSIL keeps that text and prints nothing, whereas VXCMDF puts
      // its own error in its place and prints again.
      EXPECT_EQ(e, pad_text(c.repairs ? "E-earlier" : c.error, 70));
      EXPECT_EQ(env.terminal.lines.empty(), c.repairs);
    }
  }
}

TEST(RunControl, NameVersionAndDialect) {
  RunEnvForTest env;
  std::string e = errmes70();
  VXSPRN("mqprog", e);
  // The name is stored in upper case in eight characters starting at offset 30, padded with
  // blanks.
  EXPECT_EQ(run_control_store().vxrcon.substr(30, 8), "MQPROG  ");
  std::string name(10, '.');
  VXPRN(name);
  EXPECT_EQ(name, "MQPROG    ");
  std::string short_name(6, '.');
  // The length of the caller's string decides how much is returned; six characters hold MQPROG
  // with no padding.
  VXPRN(short_name);
  EXPECT_EQ(short_name, "MQPROG");
  // Ten letters are cut to the eight that fit, and the ten-character result then ends in two
  // blanks.
  VXSPRN("LONGERNAME", e);
  VXPRN(name);
  EXPECT_EQ(name, "LONGERNA  ");

  int version = 0;
  VXPVI(version, e);
  EXPECT_EQ(version, 1);  // integer 15 is -1 before the driver stores it
  // Zero is a real stored version and reads back as 0, unlike the initial -1, which reads as 1.
  VXSPVI(0);
  VXPVI(version, e);
  EXPECT_EQ(version, 0);
  VXSPVI(20000);
  VXPVI(version, e);
  EXPECT_EQ(version, 20000);

  std::string dialect(6, '.');
  VXCCMP(dialect, e);
  EXPECT_EQ(dialect, "??    ");
  VXSCMP(e);
  VXCCMP(dialect, e);
  EXPECT_EQ(dialect, "QUNA  ");
  EXPECT_EQ(e, errmes70());
}

TEST(RunControl, WarningsCount) {
  int n = 0;
  // This test creates no RunEnvForTest, so it must set the count to 0 before relying on it.
  VXWRN("st", n);
  for (int k = 0; k < 3; ++k) {
    n = 1;
    VXWRN("in", n);
  }
  n = 9;
  // The action "ab" changes neither the argument, still 9, nor the count, still 3.
  VXWRN("ab", n);
  EXPECT_EQ(n, 9);
  VXWRN("hm", n);
  EXPECT_EQ(n, 3);
  // Adds to the same count that VXWRN reports, taking it from 3 to 4.
  count_warning();
  VXWRN("hm", n);
  EXPECT_EQ(n, 4);
}

TEST(RunControl, DeleteAtEndSettings) {
  RunEnvForTest env;
  std::string e = errmes70();
  int flag = 0, unit = -100;
  std::string name(20, ' ');
  // The second letter of the action picks one of two separate settings, 'o' or 'e'; the first
  // letter stores or reads it.
  VXDFRO("so", flag, unit, name, e);
  VXDFRO("se", flag, unit, name, e);
  flag = 1;
  unit = 12;
  std::string given = "keep-me.txt";
  VXDFRO("so", flag, unit, given, e);
  // Wrong values are put in first, so the 1 and 12 checked below must come from the store.
  flag = -1;
  unit = -1;
  VXDFRO("?o", flag, unit, name, e);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(unit, 12);
  EXPECT_EQ(name, pad_text("keep-me.txt", 20));
  VXDFRO("?e", flag, unit, name, e);
  EXPECT_EQ(flag, 0);
  // With the flag at 0 the unit reads as -1000, although -100 was passed when it was set.
  EXPECT_EQ(unit, -1000);
  EXPECT_EQ(name, std::string(20, ' '));
  EXPECT_EQ(e, errmes70());
  VXDFRO("xx", flag, unit, name, e);
  EXPECT_EQ(e, pad_text("E-Unexpected ACTION xx", 70));
}

TEST(RunControl, DuplicateHeaderPolicy) {
  ScratchDir dir;
  RunEnvForTest env;
  std::string e = errmes70();
  char fat = 'w', occ = 'n';
  VXDPHS('s', fat, occ, 0, e);

  // 'm' with no occurrence prints nothing.
  VXDPHS('m', fat, occ, 0, e);
  EXPECT_TRUE(env.terminal.lines.empty());

  // The message names a file, while 'o' receives a unit number, so both units need file names
  // attached.
  ASSERT_EQ(attach_text_file(3, "first.har"), 0);
  ASSERT_EQ(attach_text_file(4, "second.har"), 0);
  occ = 'y';
  VXDPHS('o', fat, occ, 3, e);
  // The second occurrence does not replace the first: the message below still names first.har.
  VXDPHS('o', fat, occ, 4, e);
  EXPECT_EQ(fat, 'w');
  EXPECT_EQ(pos(18), 'y');
  EXPECT_EQ(e, errmes70());

  int count = 0;
  // Starting from 0 shows that the message itself counts as one warning.
  VXWRN("st", count);
  VXDPHS('m', fat, occ, 0, e);
  EXPECT_EQ(env.terminal.lines,
            (std::vector<std::string>{"  ", " %%WARNING. There have been duplicate headers on at least one file.",
                                      " First such file is", " first.har",
                                      " See the LOG file (if is one) for details.", "  "}));
  VXWRN("hm", count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(e, pad_text("W-Have been duplicate headers", 70));

  // Policy 'k': an occurrence is fatal unless an error is already there.
  e = errmes70();
  fat = 'k';
  occ = ' ';
  VXDPHS('s', fat, occ, 0, e);
  EXPECT_EQ(pos(18), 'y');  // a blank occurrence letter keeps position 18
  occ = 'y';
  VXDPHS('o', fat, occ, 4, e);
  EXPECT_EQ(fat, 'k');
  EXPECT_EQ(e, pad_text("E-Duplicate headers", 70));
  e = pad_text("E-other", 70);
  env.terminal.clear();
  VXDPHS('o', fat, occ, 3, e);
  EXPECT_EQ(e, pad_text("E-other", 70));
  EXPECT_TRUE(env.terminal.lines.empty());
  // Setting the policy forgot the first file: the first one since is named.
  run_control_store().pos(16) = 'w';
  e = errmes70();
  VXDPHS('m', fat, occ, 0, e);
  ASSERT_GE(env.terminal.lines.size(), 4u);
  EXPECT_EQ(env.terminal.lines[3], " second.har");

  // Letters that cannot be set: the policy becomes 'd', the occurrence 'n'.
  struct Refused {
    char fat, occ;
    const char* error;
    char policy;
  };
  for (const Refused& r : {Refused{'q', 'n', "E-Unexpected DUPFAT value to set", 'd'},
                           Refused{'w', 'x', "E-Unexpected DUPOCC value to set", 'w'}}) {
    SCOPED_TRACE(r.error);
    e = errmes70();
    // Starting from 'y' shows how far the setter got: 'q' leaves it alone, while 'x' passes the
    // policy step and resets it to 'n'.
    run_control_store().pos(18) = 'y';
    fat = r.fat;
    occ = r.occ;
    VXDPHS('s', fat, occ, 0, e);
    EXPECT_EQ(e, pad_text(r.error, 70));
    EXPECT_EQ(pos(16), r.policy);
    EXPECT_EQ(pos(18), r.fat == 'q' ? 'y' : 'n');  // a refused policy stops before it
  }

  e = errmes70();
  run_control_store().pos(16) = 'z';
  // The caller receives the bad letter as found, and the store is repaired behind it, so the next
  // read returns 'd'.
  VXDPHS('?', fat, occ, 0, e);
  EXPECT_EQ(fat, 'z');
  EXPECT_EQ(pos(16), 'd');
  EXPECT_EQ(e, pad_text("E-Unexpected value in VXRCON(16:16)", 70));
  e = errmes70();
  run_control_store().pos(18) = 'z';
  VXDPHS('?', fat, occ, 0, e);
  EXPECT_EQ(fat, 'd');
  EXPECT_EQ(occ, 'z');
  EXPECT_EQ(pos(18), 'n');
  EXPECT_EQ(e, pad_text("E-Unexpected value in VXRCON(18:18)", 70));

  e = errmes70();
  VXDPHS('x', fat, occ, 0, e);
  EXPECT_EQ(e, pad_text("E-Unexpected ACTION=x", 70));
  detach_unit_file(3);
  detach_unit_file(4);
}
