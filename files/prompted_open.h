// Opening files whose names are asked for or supplied by the program.
#pragma once
#include <string>
/// Opens a file whose full name is asked for; FNAME receives it.
void OPFILE(int iunit, const std::string& status, const std::string& kind, std::string& fname,
            int& opened, std::string& errmes);
/// Opens FNAME, a name that the program supplies, with STATUS and file KIND.
void OPFLPN(int iunit, const std::string& fname, const std::string& status,
            const std::string& kind, int& opened, std::string& errmes);
