// The GAMS top of a new text data file.
#include "textfiles/text_file_top.h"

#include <gtest/gtest.h>

#include "run/units/file_name_echo.h"
#include "files/sequential_open.h"
#include "run/units/unit_pool.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

// The unit number must be found before the open can use it, and the top is written only once the
// open has reported success.
TEST(GamsTop, WritesItsNineLinesAndRefusesOtherActions) {
  ScratchDir dir;
  RunEnvForTest env;
  set_default_run_settings();
  std::string errmes(70, ' ');
  int unit = 0;
  int reclen = 0;
  int opened = 0;
  VXUNIT("new", unit, errmes);
  OPSEQ(unit, "g.txt", "new", "formatted", 0, reclen, opened, errmes);
  ASSERT_EQ(opened, 1);
  TXTBGF("top", unit, errmes);
  EXPECT_EQ(errmes, std::string(70, ' '));
  // The refused action must add nothing: the comparison of the whole text below would show any
  // extra line.
  TXTBGF("bottom", unit, errmes);
  EXPECT_EQ(std::string(trim_right(errmes)), "E-Unexpected ACTION");
  EXPECT_NE(env.terminal.text().find("(ERROR RETURN FROM ROUTINE: TXTBGF)"), std::string::npos);
  // The close gets its own message string because errmes still holds the refusal. The file is
  // closed before its text is read back.
  std::string own(70, ' ');
  CLSEQ(unit, "keep", own);
  EXPECT_EQ(dir.read("g.txt"),
            "*\n"
            "* In what follows, any part of a line beginning with !\n"
            "* is treated as a comment.\n"
            "* [This is the VANTREX comment style.]\n"
            "*\n"
            " \n"
            "$offeolcom\n"
            "$eolcom !\n"
            " \n");
}
