/*
 * Turns the loader's calls into item numbers. Each note refers to the item read last, so it must
 * follow that item's took_item and come before the next.
 */
#include "app/load_recorder.h"

LoadRecorder::LoadRecorder(LoadRecord* record) : record_(record)
{
    if (record_ != nullptr) *record_ = LoadRecord{};
}

void LoadRecorder::opened()
{
    ++opens_;
    items_read_ = 0;
}

void LoadRecorder::took_item()
{
    ++items_read_;
    if (record_ == nullptr) return;
    // The count is also the next item's number: after items 0 to 2 it is 3.
    const bool reading_pass = opens_ > 1;
    (reading_pass ? record_->read_next : record_->count_next) = items_read_;
}

void LoadRecorder::found(std::size_t LoadRecord::*marker)
{
    if (record_ != nullptr) record_->*marker = last_item();
}

void LoadRecorder::took_header_item()
{
    // The index is not reset by opened; with a record, at() throws on a sixth item.
    if (record_ != nullptr) record_->header_items.at(header_items_taken_) = last_item();
    ++header_items_taken_;
}

void LoadRecorder::counted_item()
{
    if (record_ != nullptr) ++record_->counted_items;
}

void LoadRecorder::counting_done()
{
    if (record_ == nullptr) return;
    record_->count_stop = record_->count_end != no_item ? record_->count_end : record_->count_next;
}

void LoadRecorder::took_objective_text()
{
    if (record_ != nullptr) record_->objectives.push_back({last_item(), no_item});
}

void LoadRecorder::took_description()
{
    // Needs an earlier took_objective_text: back() on an empty vector is undefined.
    if (record_ != nullptr) record_->objectives.back().description_item = last_item();
}

void LoadRecorder::ran_out()
{
    if (record_ != nullptr) record_->read_ran_out = true;
}
