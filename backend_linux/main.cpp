/*
 * Runs bingo_main on an SDL back end and returns its result.
 */
#include "app/bingo_main.h"
#include "backend_linux/sdl_back_end.h"
#include "os/program_arguments.h"

int main(int argc, char** argv)
{
    SdlBackEnd back_end;
    return bingo_main(program_arguments(argc, argv), back_end);
}
