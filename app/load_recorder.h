#pragma once
// The loader's side of a LoadRecord: it keeps count of the items read since
// the file was opened and, when the loader was handed a record, notes there
// the items that became values. Noting is not a statement of the program:
// it raises no error and needs no statement boundary.

#include <cstddef>

#include "app/load_record.h"

class LoadRecorder {
public:
    // Starts the record afresh; without one (nullptr) the recorder only counts.
    explicit LoadRecorder(LoadRecord* record);

    // The file was opened (again): its items are numbered from 0 again, and
    // the second open starts the reading pass.
    void opened();
    // The field reader handed out one more item.
    void took_item();
    // The item just read is the marker kept in `marker`.
    void found(std::size_t LoadRecord::*marker);
    // The item just read is the next of the five header items.
    void took_header_item();
    // The item just read was counted as a non-empty item.
    void counted_item();
    // The count ended at "OBJECTIVES_END" or at the end of the file.
    void counting_done();
    // The item just read is the next objective's text.
    void took_objective_text();
    // The item just read is the description of the objective taken last.
    void took_description();
    // The reading pass met the end of the file before its last objective.
    void ran_out();

private:
    std::size_t last_item() const { return items_read_ - 1; }

    LoadRecord* record_;
    int opens_ = 0;
    std::size_t items_read_ = 0;
    std::size_t header_items_taken_ = 0;
};
