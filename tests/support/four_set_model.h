// A small model for reads with the check-on-read: the sets REG (elements
// r1 to r4), COM (c1 to c3), YRS (y1, y2) and PRD (p1, p2), as the model's
// set table and element-name table hold them.
#pragma once

#include <string>

#include "modules/element_table.h"
#include "modules/model_tables.h"
#include "run/text/text_primitives.h"

struct FourSetModel {
  ModelTables tables;
  ElementTable elements;
  FourSetModel() {
    tables.MMNST = tables.NUMST = 4;
    tables.SSZ = {4, 3, 2, 2};
    tables.STELST = {"k", "k", "k", "k"};
    tables.ELAD = {1, 5, 8, 10};
    const char* const sets[] = {"REG", "COM", "YRS", "PRD"};
    for (int k = 0; k < 4; ++k) {
      tables.STNM.push_back(pad_text(sets[k], 12));
      const std::string stem(1, static_cast<char>(sets[k][0] - 'A' + 'a'));
      for (int i = 1; i <= tables.SSZ[static_cast<std::size_t>(k)]; ++i) {
        elements.STEL.push_back(pad_text(stem + std::to_string(i), 12));
      }
    }
    elements.MMEL = static_cast<int>(elements.STEL.size());
  }
};
