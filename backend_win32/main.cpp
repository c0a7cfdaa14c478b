#include "app/bingo_main.h"
#include "backend_win32/console.h"
#include "backend_win32/win32_back_end.h"

int main(int argc, char** argv)
{
    use_parent_console();
    Win32BackEnd back_end;
    return bingo_main(argc, argv, back_end);
}
