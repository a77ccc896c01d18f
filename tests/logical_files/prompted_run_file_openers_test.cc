/*
 * Drives the two openers that ask for a file name at the terminal, MROPEQ for a new Equations file
 * and MROPDS for the Display file. A test queues its answers in the order of the questions, calls
 * the opener on a unit from the pool, then checks the padded results and the text shown.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "logical_files/prompted_run_file_openers.h"
#include "run/units/unit_io.h"
#include "run/units/unit_pool.h"
#include "run/text/text_primitives.h"
#include "support/run_settings.h"
#include "support/scratch_dir.h"
#include "support/test_terminal.h"

namespace {

class PromptedRunFileOpeners : public ::testing::Test {
 protected:
  PromptedRunFileOpeners() {
    set_default_run_settings();
    VXUNIT("new", unit, errmes);
  }
  // Runs before dir is destroyed, so a file that a test left open is closed while its folder
  // object still exists.
  ~PromptedRunFileOpeners() override { unit_close_all(); }

  ScratchDir dir;
  RunEnvForTest env;
  std::string errmes = errmes70();
  int unit = 0;
  std::string name = std::string(128, ' ');
  int length = 0;
};

}  // namespace

TEST_F(PromptedRunFileOpeners, EquationsFileIsOpenedThenTheModelIsIdentified) {
  env.terminal.answers = {"sim", "mymodel", "3", "first try"};
  std::string model(8, ' '), identifier(60, ' ');
  int version = 0;
  // The suffix is added to the answer "sim", which makes a name of 7 characters.
  MROPEQ(unit, ".eq4", name, length, model, version, identifier, errmes);
  ASSERT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(std::string(trim_right(name)), "sim.eq4");
  EXPECT_EQ(length, 7);
  EXPECT_EQ(std::string(trim_right(model)), "mymodel");
  EXPECT_EQ(version, 3);
  EXPECT_EQ(std::string(trim_right(identifier)), "first try");
  EXPECT_NE(env.terminal.text().find(" Version is 3."), std::string::npos);
}

TEST_F(PromptedRunFileOpeners, AFailedAnswerLeavesTheNewEquationsFileOpen) {
  env.terminal.answers = {"sim", "mymodel"};  // the input ends before the version
  std::string model(8, ' '), identifier(60, ' ');
  int version = 0;
  // The first answer has already opened the file when the version is found missing. The opener
  // does not undo that, so closing or deleting the file is left to its caller.
  MROPEQ(unit, ".eq4", name, length, model, version, identifier, errmes);
  EXPECT_TRUE(is_error(errmes));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "sim.eq4"));
  EXPECT_TRUE(unit_connected(unit));
}

TEST_F(PromptedRunFileOpeners, DisplayFileIsOpenedUnderTheFullName) {
  env.terminal.answers = {"out.dis"};
  MROPDS(unit, name, length, errmes);
  ASSERT_TRUE(is_blank(errmes)) << errmes;
  EXPECT_EQ(std::string(trim_right(name)), "out.dis");
  EXPECT_EQ(length, 7);
  EXPECT_NE(env.terminal.text().find("THE FILE FOR THE COEFFICIENT DISPLAYS REQUESTED"),
            std::string::npos);
}
