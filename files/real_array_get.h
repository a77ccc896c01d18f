// Reading a real Header Array (types RE, RL and 2R) found by its header:
// into the section of a seven-dimensional array (FGR7CE, FGTR7C) or into a
// vector (GRVADE, in two halves GRVDET and GRVDEB), with the labelling of an
// RE array read or passed over and the echo line of the read. VXCHMD decides
// whether the sizes on a file agree with the sizes a caller expects.
#pragma once

#include <span>
#include <string>

#include "files/real_array_blocks.h"
#include "files/real_array_labelling.h"

/// AGREE = 1 when file sizes F (N of them) hold the expected E apart from sizes of 1; EXACT = 1 when equal.
void VXCHMD(const Sizes7& e, int n, std::span<const int> f, int& agree, int& exact);

/// Reads the real array at HEADER into TARGET (declared MD) from S, expecting sizes E.
///
/// FLAG nonzero reads the labelling of an RE array into LAB and ELEMENT_LIST
/// (capacity MMEL, named MMEL_NAME in a capacity failure); zero passes over
/// it. Data whose shape differs from E by sizes of 1 passes through WORK
/// (capacity DWORK) from position WSTART.
void FGR7CE(int unit, const std::string& header, std::span<float> target, const Sizes7& md,
            const Sizes7& s, const Sizes7& e, int echo, std::string& longname, int flag,
            HaLabelling& lab, int mmel, const std::string& mmel_name,
            std::span<std::string> element_list, int dwork, std::span<float> work, int wstart,
            std::string& errmes);
/// FGR7CE over named parts: the SECTION of TARGET, the element list and the WORK vector.
void FGR7CE(int unit, const std::string& header, std::span<float> target,
            const ArraySection& section, int echo, std::string& longname, int flag,
            HaLabelling& lab, const ElementNames& element_list, const RealVector& work,
            std::string& errmes);
/// FGR7CE without the labelling: values, long name and echo only.
void FGTR7C(int unit, const std::string& header, std::span<float> target, const Sizes7& md,
            const Sizes7& s, const Sizes7& e, int echo, std::string& longname, int dwork,
            std::span<float> work, int wstart, std::string& errmes);

/// First half of a read into a vector: finds HEADER, reads the descriptor (SIZES out) and the set/element record.
void GRVDET(int unit, const std::string& header, Sizes7& sizes, int nsizes,
            std::string& longname, int flag, HaLabelling& lab, std::string& type,
            std::string& storage, std::string& errmes);
/// Second half: the element names, the values into VECTOR (capacity CAPACITY, named CAPNAME) from START, the echo.
void GRVDEB(int unit, const std::string& header, std::span<float> vector, int capacity,
            const std::string& capname, int start, const Sizes7& sizes, int nsizes, int flag,
            HaLabelling& lab, int mmel, const std::string& mmel_name,
            std::span<std::string> element_list, int echo, const std::string& type,
            const std::string& storage, std::string& errmes);
/// GRVDEB over named parts: the VECTOR with its capacity and start, and the element list.
void GRVDEB(int unit, const std::string& header, const RealVector& vector, const Sizes7& sizes,
            int nsizes, int flag, HaLabelling& lab, const ElementNames& element_list, int echo,
            const std::string& type, const std::string& storage, std::string& errmes);
/// Reads the real array at HEADER into VECTOR from START: GRVDET, then GRVDEB.
void GRVADE(int unit, const std::string& header, std::span<float> vector, int capacity,
            const std::string& capname, int start, Sizes7& sizes, int nsizes,
            std::string& longname, int flag, HaLabelling& lab, int mmel,
            const std::string& mmel_name, std::span<std::string> element_list, int echo,
            std::string& errmes);
/// GRVADE over named parts: the VECTOR with its capacity and start, and the element list.
void GRVADE(int unit, const std::string& header, const RealVector& vector, Sizes7& sizes,
            int nsizes, std::string& longname, int flag, HaLabelling& lab,
            const ElementNames& element_list, int echo, std::string& errmes);
