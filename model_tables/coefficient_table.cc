/*
 * Builds the coefficient table and the read lists at full capacity, blank or 0, so that later
 * routines can fill entries by index without growing a vector. The counts in use stay 0 until a
 * reader sets them.
 */
#include "model_tables/coefficient_table.h"

#include <cstddef>

namespace {

std::vector<std::string> texts(int count, int length) {
  // Each string has its full width from the start, so taking the first character of an unfilled
  // entry yields a blank.
  return std::vector<std::string>(static_cast<std::size_t>(count),
                                   std::string(static_cast<std::size_t>(length), ' '));
}

std::vector<int> zeros(int count) { return std::vector<int>(static_cast<std::size_t>(count), 0); }

}  // namespace

CoefficientTable make_coefficient_table(int capacity, int arguments) {
  CoefficientTable t;
  t.MMNCS = capacity;
  t.names = texts(capacity, 12);
  t.argument_counts = zeros(capacity);
  t.argument_starts = zeros(capacity);
  t.argument_capacity = arguments;
  t.argument_sets = zeros(arguments);
  t.CSOW = zeros(capacity);
  t.CSTP = texts(capacity, 1);
  t.CSPOS = zeros(capacity);
  t.CSAS = texts(capacity, 1);
  t.CSNU = texts(capacity, 1);
  t.CSMD = zeros(capacity);
  t.CSMC = zeros(capacity);
  t.CSDI = zeros(capacity);
  t.labels = texts(capacity, 80);
  t.DWKP = zeros(capacity);
  return t;
}

ReadLists make_read_lists(int capacity) {
  ReadLists r;
  r.MMNRD = capacity;
  r.RDDR = zeros(capacity);
  r.RDFN = zeros(capacity);
  // One flat table with a column per argument: 23 reads need 23 * 7 = 161 entries.
  r.RDAG = zeros(capacity * kReadArguments);
  r.RDIN = texts(capacity, 1);
  r.RDHD = texts(capacity, 4);
  r.coefficients = zeros(capacity);
  r.letters = texts(capacity, 1);
  r.long_names = texts(capacity, 70);
  return r;
}
