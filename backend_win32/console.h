#pragma once
// A windowed program has no console of its own: what it prints (--help,
// --version, a refused command line, a failure before the window) goes to
// the console of the command line that started it, or to where that command
// line sent its output.

void use_parent_console();
