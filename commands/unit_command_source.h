// The Command file as the reader takes it from its unit: lines come from
// the unit layer, the rewind and the close go through the file layer's
// routines so that their failures are reported in the usual way.
#pragma once

#include "commands/command_source.h"

class UnitCommandSource : public CommandSource {
 public:
  explicit UnitCommandSource(int unit) : unit_(unit) {}
  int unit() const override { return unit_; }
  LineRead read_line(std::string& line, int& status) override;
  void rewind(std::string& ERRMES) override;
  void close(std::string& ERRMES) override;

 private:
  int unit_;
};
