// Xft.dpi read from the X resources' text as xrdb leaves it on the root
// window: its whole value wherever the line stands, blanks around the colon,
// a fraction, and the texts that set no scale.

#include <gtest/gtest.h>

#include "presentation/display_scale.h"
#include "presentation/x_resource_dpi.h"

namespace {

TEST(XftDpiOfResources, ReadsTheValueOfItsLine)
{
    struct Case {
        const char* resources;
        std::optional<int> dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.dpi: 96", 96},
        {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 144},
        {"  Xft.dpi  :  120  \n", 120},
        {"Xft.dpi:\t143.9\n", 143},
        {"Xft.dpi:\t144.0\r\n", 144},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},
        {"Xft.dpi:\t192\nXft.dpi:\tlarge\n", 192},
        // What sets no scale.
        {"", std::nullopt},
        {"Xft.antialias:\t1\n", std::nullopt},
        {"Xft.dpi:\t\n", std::nullopt},
        {"Xft.dpi:\t0\n", std::nullopt},
        {"Xft.dpi:\t-96\n", std::nullopt},
        {"Xft.dpi:\t96x\n", std::nullopt},
        {"Xft.dpi:\t.5\n", std::nullopt},
        {"Xft.dpi:\t99999999999\n", std::nullopt},
        {"Xft.dpi 192\n", std::nullopt},
        {"Xft.dpis:\t192\n", std::nullopt},
        {"MyXft.dpi:\t192\n", std::nullopt},
        {"! Xft.dpi:\t192\n", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xft_dpi_of_resources(c.resources), c.dpi) << testing::PrintToString(std::string(c.resources));
    }
}

// The fraction left out never moves the factor across a half.
TEST(XftDpiOfResources, GivesTheFactorOfTheFullValue)
{
    struct Case {
        const char* resources;
        int scale;
    };
    const Case cases[] = {
        {"Xft.dpi: 96", 1}, {"Xft.dpi: 143.99", 1}, {"Xft.dpi: 144", 2}, {"Xft.dpi: 192", 2},
        {"Xft.dpi: 239.5", 2}, {"Xft.dpi: 240", 3}, {"Xft.dpi: 288", 3}, {"Xft.dpi: 768", 8},
    };
    for (const Case& c : cases) {
        const std::optional<int> dpi = xft_dpi_of_resources(c.resources);
        ASSERT_TRUE(dpi) << c.resources;
        EXPECT_EQ(scale_of_dpi(*dpi), c.scale) << c.resources;
    }
}

}  // namespace
