// The card tool's model of a list held against the loader's values: the same
// result, header fields, objective count and objectives, and behind each
// value an item of the tape that holds it.
#pragma once

#include <string>

#include "cardtool/card_source.h"
#include "cardtool/list_model.h"

// "" when the model and the loaded list agree, else the first difference.
std::string model_disagreement(const ListTape& tape, const ListModel& model, const CardSource& loaded);
