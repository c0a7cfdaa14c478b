#include "platform/sdl/demo.h"
#include "platform/sdl/program.h"

int main() { return run_program(demo_routine); }
