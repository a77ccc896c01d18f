// Opening files whose names the user gives: typed at the terminal, taken
// from a Stored-input file or supplied by the program (from the Command
// file). OPSFL adds the file-kind suffix, offers a default that an empty
// answer takes, opens through OPSFPN and, when the opening fails, asks for
// another name in recovery mode or fails in batch mode. The wrappers fix
// some of its options; OPDIR and OPDPFN open direct-access files.
#pragma once

#include <string>

/// Prints that NAME is longer than the LIMIT characters allowed here; a refused name is never cut.
void refuse_long_file_name(const std::string& name, int limit, std::string& errmes);
/// Opens a sequential file whose name is asked for or supplied (NAMEGV), with suffix and default options.
void OPSFL(int iunit, int namegv, const std::string& namexs, const std::string& status,
           const std::string& kind, int sufon, const std::string& suffix, int defon,
           const std::string& defnm, int recwid, int& reclen, std::string& fname, int& lfname,
           int essential, int& opened, std::string& errmes);
/// What OPSFL is asked to open: a name given by the program (NAMEGV nonzero:
/// NAMEXS) or asked for, the status and kind, the suffix (SUFON), the
/// default name (DEFON), the record width, and whether the file is essential.
struct FileRequest {
  int namegv = 0;
  std::string namexs;
  std::string status;
  std::string kind;
  int sufon = 0;
  std::string suffix;
  int defon = 0;
  std::string defnm;
  int recwid = 0;
  int essential = 0;
};
/// OPSFL over a named request; RECLEN, FNAME (declared length kept), LFNAME and OPENED out.
void OPSFL(int iunit, const FileRequest& request, int& reclen, std::string& fname, int& lfname,
           int& opened, std::string& errmes);
/// OPSFL asking for the full name, suffix included.
void OPFILE(int iunit, const std::string& status, const std::string& kind, std::string& fname,
            int& opened, std::string& errmes);
/// OPSFL asking for the name without SUFFIX, which is appended.
void OPAPPS(int iunit, const std::string& status, const std::string& kind,
            const std::string& suffix, std::string& fname, int& opened, std::string& errmes);
/// OPSFL asking for the name with DEFNM as the answer to an empty line.
void OPSFOD(int iunit, const std::string& defnm, const std::string& status,
            const std::string& kind, int sufon, const std::string& suffix, std::string& fname,
            int& opened, std::string& errmes);
/// OPSFL with the name NAMEXS supplied by the program, SUFFIX appended.
void OPFLPS(int iunit, const std::string& status, const std::string& kind,
            const std::string& namexs, const std::string& suffix, std::string& fname, int& opened,
            std::string& errmes);
/// OPSFPN on the whole name FNAME, without a record width.
void OPFLPN(int iunit, const std::string& fname, const std::string& status,
            const std::string& kind, int& opened, std::string& errmes);

/// Opens a direct-access file ("old"/"new", "formatted"/"unformatted") whose records hold
/// NCHAR characters and NINT integers and NREAL reals.
void OPDIR(int iunit, const std::string& fname, const std::string& status,
           const std::string& form, int nchar, int nint, int nreal, int& opened,
           std::string& errmes);
/// OPDIR with the explanation of a failure and the echo of the opening.
void OPDPFN(int iunit, const std::string& fname, const std::string& status,
            const std::string& kind, int nchar, int nint, int nreal, int& opened,
            std::string& errmes);
