#pragma once
// How a message box ended. cancelled: the process began to end while the box
// was open (or before it opened).

enum class MessageBoxResult { answered_yes, answered_no, answered_ok, not_shown, cancelled };
