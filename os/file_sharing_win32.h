#pragma once
// How the program shares the lists it opens on Windows: others may read and
// write a list meanwhile, and rename, replace or delete it (an editor that
// saves to a new file and renames it over the old one). FILE_SHARE_READ |
// FILE_SHARE_WRITE | FILE_SHARE_DELETE; the files that include windows.h
// check the value against it.

inline constexpr unsigned long system_file_sharing = 0x1 | 0x2 | 0x4;
