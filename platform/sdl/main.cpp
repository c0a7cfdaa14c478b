#include "app/bingo_app.h"
#include "platform/sdl/program.h"

int main() { return run_program(run_bingo); }
