#pragma once
// The numbers of the resources the .exe carries (bingo.rc), shared with the
// code that loads them. Macros, because the resource compiler reads this too.

#define PROGRAM_ICON_RESOURCE 1
