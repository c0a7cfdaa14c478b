/*
 * Runs bingo_main on an SDL back end that outlives the call.
 */
#include "app/bingo_main.h"
#include "backend_sdl/sdl_back_end.h"

int main(int argc, char** argv)
{
    SdlBackEnd back_end;
    return bingo_main(argc, argv, back_end);
}
