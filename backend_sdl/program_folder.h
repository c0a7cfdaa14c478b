#pragma once
// The folder of the running executable, where the program works and where
// typed file names are taken from.

#include <string>

// Empty when the system does not tell.
std::string program_folder();
