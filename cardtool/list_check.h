#pragma once
// What a list author should know about a list before a race: every place
// where the program will read something other than what the file seems to
// say, with the lines concerned.

#include <string>
#include <vector>

#include "cardtool/finding.h"
#include "cardtool/list_model.h"
#include "cardtool/list_tape.h"
#include "cardtool/shown_widths.h"

// The findings in the order a reader of the file meets them. `failure` is
// what the program tells the player when no card can be dealt, "" otherwise.
std::vector<Finding> list_check(const ListTape& tape, const ListModel& model, const std::string& failure);

// 0 with no warnings, 1 with warnings, 2 when no card can be dealt.
int check_exit_code(const std::vector<Finding>& findings);
