/*
 * Runs the program on a Windows back end that lives until bingo_main returns.
 */
#include "app/bingo_main.h"
#include "backend_win32/win32_back_end.h"
#include "os/program_arguments.h"

int main(int argc, char** argv)
{
    Win32BackEnd back_end;
    return bingo_main(program_arguments(argc, argv), back_end);
}
