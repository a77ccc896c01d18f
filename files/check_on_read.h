// Reads of real arrays for the model's READ statements, with the
// check-on-read: the set and element labelling stored with an RE array is
// compared with the sets and elements that the model expects, and a
// discrepancy warns or stops the read as the four check-on-read levels say
// (commands/check_on_read_levels.h). Also the read back of an array that
// the program itself keeps on a direct-access work file.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "files/real_array_blocks.h"
#include "files/real_array_labelling.h"
#include "modules/element_table.h"
#include "modules/model_tables.h"

/// The check-on-read levels that switch the check off altogether.
inline constexpr std::string_view kCheckOnReadOff = "nnnn";

/// Name under which the element-name buffer of the checked reads is reported. The readers
/// grow it to the names an array's labels hold when they are more than its capacity.
inline constexpr const char* kReadElementBufferName = "MMRDEL declared in MQSCRS";

/// What the model expects of an array's labelling, with the check-on-read
/// LEVELS: coefficient COEF_NAME with NARGS arguments, each the set
/// SETNUMS[k] of the model's set table and an element number ELNUMS[k] (0
/// for the whole set).
struct ExpectedLabelling {
  std::string levels;
  std::string coef_name;
  int nargs = 0;
  std::span<const int> setnums;
  std::span<const int> elnums;
};

/// FGR7CE into the section of TARGET, then the check-on-read of the labelling against the model.
///
/// The expected labelling: coefficient COEF_NAME with NARGS arguments, each
/// the set SETNUMS[k] of the model's set table and an element number
/// ELNUMS[k] (0 for the whole set). RDEL (capacity MMRDEL) receives the
/// element names stored with the array.
void MQGR7C(int unit, const std::string& header, std::span<float> target, const Sizes7& md,
            const Sizes7& s, const Sizes7& e, int echo, std::string& longname, int dwork,
            std::span<float> work, int wstart, const std::string& levels,
            const std::string& coef_name, int nargs, std::span<const int> setnums,
            std::span<const int> elnums, const ModelTables& tables, const ElementTable& elements,
            int mmrdel, std::span<std::string> rdel, std::string& errmes);
/// GRVADE into VECTOR (SIZES out), then the same check-on-read as MQGR7C.
void MQGTRV(int unit, const std::string& header, std::span<float> vector, int capacity,
            const std::string& capname, int start, Sizes7& sizes, int nsizes,
            std::string& longname, int echo, const std::string& levels,
            const std::string& coef_name, int nargs, std::span<const int> setnums,
            std::span<const int> elnums, const ModelTables& tables, const ElementTable& elements,
            int mmrdel, std::span<std::string> rdel, std::string& errmes);
/// MQGR7C over named parts; RDEL receives the element names stored with the array.
void MQGR7C(int unit, const std::string& header, std::span<float> target,
            const ArraySection& section, int echo, std::string& longname, const RealVector& work,
            const ExpectedLabelling& expected, const ModelTables& tables,
            const ElementTable& elements, ElementNames rdel, std::string& errmes);
/// MQGTRV over named parts.
void MQGTRV(int unit, const std::string& header, const RealVector& vector, Sizes7& sizes,
            int nsizes, std::string& longname, int echo, const ExpectedLabelling& expected,
            const ModelTables& tables, const ElementTable& elements, ElementNames rdel,
            std::string& errmes);
/// The check-on-read: compares the file's labelling FILE (names in FILE_ELEMENTS) with the expected one; SAME out.
void MQCSE(const std::string& levels, const std::string& header, const std::string& coef_name,
           int nargs, std::span<const int> setnums, std::span<const int> elnums,
           const ModelTables& tables, const ElementTable& elements, const HaLabelling& file,
           std::span<const std::string> file_elements, int& same, std::string& errmes);
/// Reads the array at record RECNO of a direct-access work file into the section and checks its sizes are E.
void R7RDC(int unit, int recno, const Sizes7& md, std::span<float> array, const Sizes7& s,
           const Sizes7& e, std::string& errmes);
