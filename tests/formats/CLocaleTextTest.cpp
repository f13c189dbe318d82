/*
 * Checks that FormatInCLocale and ScanInCLocale write and read numbers with a decimal point
 * whatever the global locale says. The second test holds a CommaLocale through its whole body, so
 * both calls run while the C library's own separator is a comma.
 */
#include "formats/CLocaleText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Switches the global locale to one with a decimal comma for the test's lifetime, when
// the machine has one.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            // A null result means the locale is not installed and nothing has changed, so the next
            // name is tried.
            if (std::setlocale(LC_ALL, name) != nullptr) {
                active_ = true;
                return;
            }
        }
    }
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    bool active() const { return active_; }

private:
    bool active_ = false;
};

}  // namespace

TEST(CLocaleText, FormatsAndScansNumbersWithADecimalPoint) {
    EXPECT_EQ(FormatInCLocale("C %lf", 9.81), "C 9.810000");
    EXPECT_EQ(FormatInCLocale("%g %g", 0.5, 1e-7), "0.5 1e-07");
    // Long output must come back whole.
    EXPECT_EQ(FormatInCLocale("%s", std::string(600, 'x').c_str()).Length(), 600u);
    double x = 0, y = 0, z = 0;
    EXPECT_EQ(ScanInCLocale("(1.5 -2 3e2)", "(%lf %lf %lf)", &x, &y, &z), 3);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, -2.0);
    EXPECT_EQ(z, 300.0);
}

TEST(CLocaleText, IgnoresTheUsersLocale) {
    CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(FormatInCLocale("%lf", 2.5), "2.500000");
    double value = 0;
    EXPECT_EQ(ScanInCLocale("2.25", "%lf", &value), 1);
    EXPECT_EQ(value, 2.25);
}
