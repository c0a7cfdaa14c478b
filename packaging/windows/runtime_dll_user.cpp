// A program for the import check to refuse: linked without -static, it
// imports the C++ runtime's DLLs (libstdc++-6.dll, libgcc_s_seh-1.dll),
// which a player's Windows does not have.
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    try {
        if (argc > 5) throw std::runtime_error(std::string(argv[0]));
    } catch (const std::exception& error) {
        return static_cast<int>(std::string(error.what()).size());
    }
    return 0;
}
