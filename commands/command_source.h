// Where the Command-file reader takes its lines from: the Command file open
// on a unit, or a text held in memory (so the reader can be driven from a
// string). The reader rewinds the source before each pass and closes it at
// the end of the storing pass.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// The characters of a Command-file line that are read.
inline constexpr std::size_t kCommandLineRead = 130;

/// Result of reading one line: a line, the end of the file, or a failure.
enum class LineRead { Line, End, Failed };

class CommandSource {
 public:
  virtual ~CommandSource() = default;
  /// The unit named in messages about this source.
  virtual int unit() const = 0;
  /// Reads the next line (without its line end); `status` gets the failure's code.
  virtual LineRead read_line(std::string& line, int& status) = 0;
  /// Goes back to the first line; a failure is reported and left in ERRMES.
  virtual void rewind(std::string& ERRMES) = 0;
  /// Closes the source, keeping the file.
  virtual void close(std::string& ERRMES) = 0;
};

/// A Command file held in memory, read as a file on a unit is: lines end at '\n' (a '\r' before
/// it is dropped, as is a byte-order mark at its start), each kept to its columns.
class TextCommandSource : public CommandSource {
 public:
  explicit TextCommandSource(const std::string& text);
  int unit() const override { return 0; }
  LineRead read_line(std::string& line, int& status) override;
  void rewind(std::string& ERRMES) override;
  void close(std::string& ERRMES) override;
  /// True once the reader has closed the source.
  bool closed() const { return closed_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  bool closed_ = false;
};
