// The headers of a Header Array file as a list: collecting or counting them,
// the duplicate-header check with its warning block, and ordering them by
// the header sort key.
#pragma once

#include <cstdint>
#include <span>
#include <string>

/// Collects the headers of UNIT into LIST (capacity CAPACITY, named CAPNAME), or only counts
/// them when COUNTONLY is nonzero; COUNT out; UNIT left at its start.
void LSTHD2(int unit, int countonly, int capacity, const std::string& capname,
            std::span<std::string> list, int& count, std::string& errmes);
/// Collects the headers of UNIT, checks them for duplicates and sorts them.
void LISTHD(int unit, int capacity, const std::string& capname, std::span<std::string> list,
            int& count, std::string& errmes);
/// Checks the first COUNT headers of LIST for duplicates (case ignored), printing the warning block.
void DUPHD(int capacity, int count, std::span<const std::string> list, int& nodup,
           std::string& errmes);
/// Sorts the first COUNT headers of LIST in place by their sort key.
void STHDAN(int capacity, std::span<std::string> list, int count, std::string& errmes);
/// The sort key of NAME: blank, digits, then letters (capital before small), then the rest.
std::int64_t ANVAL(const std::string& name);
