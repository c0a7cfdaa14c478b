/*
 * Combines the listening state with the focus query, and derives the shown caption without
 * altering the program's own.
 */
#include "platform/global_keys_caption.h"

bool global_keys_cut_off(bool listening, const FocusReachQuery& focused_window)
{
    return listening && focused_window() == FocusReach::out_of_reach;
}

Text window_caption(const Text& program_caption, bool keys_cut_off)
{
    if (!keys_cut_off) return program_caption;
    return program_caption + Text(cut_off_note);
}
