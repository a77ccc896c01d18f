// The help of the start-up options menu: the entry of one option for '?'
// and its code, or every entry in turn with a pager for '??', followed by
// the basic options' own help.
#pragma once

#include <string>

/// Prints the help asked for by REQUEST (the answer after its '?') for program kind CALLER ("mq" or
/// "fx").
void MQHOP(const std::string& caller, const std::string& request, int n, std::string& code,
           std::string& errmes);

/// Prints the two lines that say the options NSC and NSE are gone and fails with their error under
/// NAME.
void refuse_gone_options(const std::string& name, std::string& errmes);
