// File writers of the sample run (see sample_files.h).
#include "tools/axfiles/sample_files.h"

#include <fstream>
#include <stdexcept>

#include "tools/axfiles/aux_statement_file.h"
#include "tools/axfiles/aux_table_file.h"
#include "tools/axfiles/framed_file.h"

namespace axfiles {

// This text is the common start of the five extras functions, so an edit here reaches each of
// those files. It ends in a newline so that they can append statements directly. The logical names
// match those in make_files of the sample model, and basedata.har is typed out here, so a change
// of kBaseDataName needs the same change in this text.
std::string sample_command_file() {
  return "! Sample run of rudmoka: reads the sample data base, computes the\n"
         "! summary coefficients, writes them and lays out two displays.\n"
         "file basedata = basedata.har ;\n"
         "file summary = summary.har ;\n"
         "file zonetext = zonetext.txt ;\n"
         "display file = sample.dis ;\n";
}

// Both transfers go to copy1, which is declared ahead of them. HCNT is the header of HEADCOUNT in
// the model's coefficient table, so the two must change together.
std::string extras_files_command_file() {
  return sample_command_file() +
         "xfile (new) copy1 \"copy1.har\" #copies of base data# ;\n"
         "xfile (new, gams) gamsout \"gamsout.gms\" ;\n"
         "xtransfer \"HCNT\" from file basedata to file copy1 ;\n"
         "xtransfer unwritten from file basedata to file copy1 ;\n";
}

// Declarations come before the statements that use them: TIME and TIME2 before their subset
// statement, CURACCT's subset statement before the difference. By the model's elements, DOMSPEND
// is consume, invest and govspend, and TRADEFLOW is just exports.
std::string extra_set_statements() {
  return "xfile (new, text) settext \"settext.txt\" ;\n"
         "xset YEARS # Five years # (y2001 - y2005) ;\n"
         "xset (intertemporal) TIME size 3 (t[0] - t[2]) ;\n"
         "xset (intertemporal) TIME2 size 2 (t[0] - t[1]) ;\n"
         "xsubset TIME2 is subset of TIME ;\n"
         "xsubset CURACCT is subset of SPENDING ;\n"
         "xset DOMSPEND = SPENDING - CURACCT ;\n"
         "xset MONEYFLOW # Spending and non-spending flows # = SPENDING union INCOMESRC ;\n"
         "xset TRADEFLOW = OUTUSE intersect CURACCT ;\n"
         "xset NONMOBILE = PRIMARY - MOBILE ;\n"
         "xset EXTRAZONE read elements from file basedata header \"ZONM\" ;\n";
}

std::string extras_sets_command_file() {
  std::string text = sample_command_file() + extra_set_statements();
  // These names must match sets declared in extra_set_statements, which also declares the settext
  // file that the writes go to.
  for (const char* set :
       {"YEARS", "TIME", "DOMSPEND", "MONEYFLOW", "TRADEFLOW", "NONMOBILE", "EXTRAZONE"}) {
    text += "xwrite (set) " + std::string(set) + " to file settext ;\n";
  }
  return text;
}

// Each statement tries another fault. For example, OUTUSE holds homesales and shipping, which
// SPENDING lacks, so it is no subset of it; and TL's elements y0 and y1 differ from TS's y[0] and
// y[1].
std::string extras_sets_bad_command_file() {
  return sample_command_file() +
         "xset DUPR (a1 - a2 - a3) ;\n"
         "xset S0 size 0 ;\n"
         "xset NOTSUB = SPENDING - OUTUSE ;\n"
         "xsubset OUTUSE is subset of SPENDING ;\n"
         "xset (intertemporal) TL (y0, y1) ;\n"
         "xset (intertemporal) TS size 2 (y[0] - y[1]) ;\n"
         "xsubset TL is subset of TS ;\n"
         "xsubset CURACCT is% subset of SPENDING ;\n";
}

// The writes cover different shapes: a whole coefficient, one with an argument fixed to "exports",
// and one over part of a set. FIRMPRIMBUY is declared over PRIMARY, so running m over MOBILE leans
// on the model's subset 8.
std::string extras_write_command_file() {
  return sample_command_file() +
         "xfile (new) extra1 \"extra1.har\" ;\n"
         "xfile (new) sets1 \"sets1.har\" ;\n"
         "xwrite GDPSRC to file extra1 header \"GSRC\" longname \"Zone product by income source "
         "(extra)\" ;\n"
         "xwrite (all,z,ZONE) GDPEXP(z,\"exports\") to file extra1 header \"GEXP\" ;\n"
         "xwrite (all,m,MOBILE)(all,i,INDUSTRY)(all,z,ZONE) FIRMPRIMBUY(m,i,z) to file extra1 "
         "header \"FPMB\" ;\n"
         "xwrite (all,i,INPUT)(all,j,INDUSTRY)(all,z,ZONE)(all,o,ORIGIN)(all,p,PRICEPART) "
         "NVFA(i,j,z,o,p)\n"
         "  to file extra1 header \"NVFX\" longname \"Purchases of inputs by firms, by origin and "
         "price part (extra copy)\" ;\n"
         "xwrite (set) MOBILE to file extra1 header \"MOBL\" ;\n"
         "xwrite (allsets) to file sets1 ;\n"
         "xwrite CAPITALACCT to file zonetext ;\n"
         "xwrite (all,z,ZONE) SAVINGS(z) to terminal ;\n"
         "xdisplay (all,z,ZONE) GDPEXP(z,\"exports\") #Exports by zone (extra display)# ;\n";
}

// GDPEXP has two arguments, so GDPEXP(z) is one short. The header "gdpe" differs only in case from
// GDPE, which the model itself writes to summary.
std::string extras_write_bad_command_file() {
  return sample_command_file() +
         "xwrite GDPEXP to file summary header \"gdpe\" ;\n"
         "xwrite GDPSRC to file summary ;\n"
         "xwrite (all,z,ZONE) GDPEXP(z) to terminal ;\n"
         "xwrite (all,z,ZONE) GDPEXP(z+1,\"exports\") to terminal ;\n"
         "xwrite (allsets) to file summary header \"SETS\" ;\n"
         "xwrite (all,a,ZONE)(all,b,ZONE)(all,c,ZONE)(all,d,ZONE)(all,e,ZONE)(all,f,ZONE)\n"
         "  (all,g,ZONE)(all,h,ZONE) SAVINGS(a) to terminal ;\n";
}

// An unknown part matches no branch and gives an empty list, not an error. A blank part gives all
// nine names.
std::vector<std::string> sample_file_names(std::string_view part) {
  std::vector<std::string> names;
  // This branch assigns while the later ones append, so it has to stay first.
  if (part.empty() || part == "aux") names = {kStatementFileName, kTableFileName};
  if (part.empty() || part == "data") names.push_back(kBaseDataName);
  if (part.empty() || part == "cmf") {
    // The order follows write_command_file and then write_extras_command_file; a file added there
    // needs its name here too.
    for (const char* name : {kCommandFileName, kExtrasFilesCommandName, kExtrasSetsCommandName,
                             kExtrasSetsBadCommandName, kExtrasWriteCommandName,
                             kExtrasWriteBadCommandName}) {
      names.push_back(name);
    }
  }
  return names;
}

// The same model and variant go to both writers, so the statement file and the table file describe
// the same case.
WrittenFiles write_aux_files(const std::filesystem::path& folder, const AuxVariant& variant) {
  const WrittenFiles paths = {folder / kStatementFileName, folder / kTableFileName};
  FramedFile statements(paths[0]);
  put_aux_statement_file(statements, sample_model(), variant);
  statements.close();
  FramedFile tables(paths[1]);
  put_aux_table_file(tables, sample_model(), variant);
  tables.close();
  return paths;
}

// The data are generated before the other overload opens the file, so sizes that make_sample_data
// rejects throw before anything is written.
WrittenFiles write_base_data(const std::filesystem::path& folder, const DataOptions& options) {
  return write_base_data(folder, make_sample_data(sample_model(), options));
}

WrittenFiles write_base_data(const std::filesystem::path& folder, const SampleData& data) {
  FramedFile file(folder / kBaseDataName);
  put_sample_data(file, sample_model(), data);
  file.close();
  return {folder / kBaseDataName};
}

namespace {

// Binary mode keeps each newline a single byte on any host, and an existing file is replaced. The
// folder must already exist.
std::filesystem::path write_text(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // The stream is tested after close because buffered text may fail only when it is flushed. A
  // failed open leaves the stream in error too, so this one test covers opening, writing and
  // closing.
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path;
}

}  // namespace

WrittenFiles write_command_file(const std::filesystem::path& folder) {
  return {write_text(folder / kCommandFileName, sample_command_file())};
}

// (The elements of a braced list are written in their order.)
WrittenFiles write_extras_command_file(const std::filesystem::path& folder) {
  // If one write throws, the files before it stay on disk and the caller gets no list of paths.
  return {write_text(folder / kExtrasFilesCommandName, extras_files_command_file()),
          write_text(folder / kExtrasSetsCommandName, extras_sets_command_file()),
          write_text(folder / kExtrasSetsBadCommandName, extras_sets_bad_command_file()),
          write_text(folder / kExtrasWriteCommandName, extras_write_command_file()),
          write_text(folder / kExtrasWriteBadCommandName, extras_write_bad_command_file())};
}

}  // namespace axfiles
