// The replay of the loader held against the loader itself: the same result,
// header fields, objective count and objectives, item for item.
#pragma once

#include <string>

#include "cardtool/card_source.h"
#include "cardtool/list_model.h"

// "" when the replay and the loaded list agree, else the first difference.
std::string model_disagreement(const ListTape& tape, const ListModel& model, const CardSource& loaded);
