/*
 * Turns a short description of one coefficient into the full argument list of MQDSP and gathers
 * what the call leaves behind. Empty lists get their defaults first, then the lists with one entry
 * per dimension are widened to seven. The page, the line and the settings are copies the call may
 * change, and their values afterwards are returned with the file text and the terminal text.
 */
#include "display_test_support.h"

#include "run/text/text_primitives.h"
#include "run/units/unit_pool.h"
#include "support/run_settings.h"

namespace texttest {

namespace {

// Dimensions not given take the fill, and values past the seventh are dropped: {2, 3} with fill 1
// becomes {2, 3, 1, 1, 1, 1, 1}.
Sizes7 seven(const std::vector<int>& values, int fill) {
  Sizes7 all;
  all.fill(fill);
  for (std::size_t d = 0; d < values.size() && d < 7; ++d) all[d] = values[d];
  return all;
}

}  // namespace

Displayed display(const TestSets& sets, const Shown& shown, DisplaySettings settings, int pageno,
                  int lineno, const std::vector<std::string>& labels, const std::string& caller,
                  bool on_terminal) {
  RunEnvForTest env;
  set_default_run_settings();
  TextFileForTest file;
  std::string errmes(70, ' ');
  int unit = file.unit();
  VXUNIT("w200", unit, errmes);

  const int ndim = static_cast<int>(shown.argset.size());
  Sizes7 setsz;
  setsz.fill(1);
  std::vector<int> sizes;
  // Set numbers count from 1 and the size table from 0, hence the - 1.
  for (int d = 0; d < ndim; ++d) sizes.push_back(sets.sizes[shown.argset[d] - 1]);
  for (int d = 0; d < ndim; ++d) setsz[d] = sizes[d];
  DisplayPart part;
  part.cname = pad_text(shown.cname, 12);
  part.ndim = ndim;
  part.shown = seven(shown.shown.empty() ? sizes : shown.shown, 1);
  part.starts = seven(shown.starts, 1);
  part.shwset = seven(shown.shwset.empty() ? shown.argset : shown.shwset, 0);
  part.elcho = seven(shown.elcho, 0);
  DisplayArray array;
  array.dims = seven(shown.dims.empty() ? std::vector<int>(part.shown.begin(), part.shown.end())
                                        : shown.dims,
                     1);
  // A set of size 0 may be shown, but its declared size is raised to 1.
  for (int& size : array.dims) size = std::max(size, 1);
  array.dtype = shown.ints.empty() ? 'r' : 'i';
  array.reals = shown.values;
  array.ints = shown.ints;
  std::vector<float> rwork(4000, -1.0f);
  std::vector<int> iwork(4000, -1);
  DisplayWork work{1, 4000, "DWA", rwork, 4000, "DIWA", iwork};
  std::vector<std::string> label_lines;
  for (const std::string& label : labels) label_lines.push_back(pad_text(label, 80));
  Displayed out;
  // Unit 0 stands for the terminal; the scratch file then stays unused by the display.
  MQDSP(caller, on_terminal ? 0 : unit, array, part, setsz, seven(shown.argset, 0), sets.labels(),
        static_cast<int>(label_lines.size()), label_lines, settings, pageno, lineno, work,
        errmes);
  out.errmes = std::string(trim_right(errmes));
  out.pageno = pageno;
  out.lineno = lineno;
  out.dspdec = settings.dspdec;
  out.file = file.text();
  out.terminal = env.terminal.text();
  return out;
}

}  // namespace texttest
