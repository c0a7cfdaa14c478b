#pragma once
// The list report of --check: what the program reads (header, number of
// objectives, the error dialogs it shows), then the findings.

#include <string>
#include <vector>

#include "cardtool/card_source.h"
#include "cardtool/list_check.h"

std::string check_report(const Text& file, const CardSource& loaded, const std::vector<Finding>& findings);
