// The Wine side of a test run, set up once before the first test and ended after the last.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "wine_bingo.h"

namespace {

std::optional<RunningProgram> notepad;

class WineDesktop : public testing::Environment {
public:
    void SetUp() override { notepad = wine_notepad_off_screen(); }
    void TearDown() override { notepad.reset(); }
};

[[maybe_unused]] testing::Environment* const wine_desktop = testing::AddGlobalTestEnvironment(new WineDesktop);

}  // namespace

const RunningProgram& parked_notepad()
{
    if (!notepad) throw std::runtime_error("Notepad was not started before the tests");
    return *notepad;
}
