/*
 * Checks the unit tables and the arithmetic on them, without a panel. ParseUnits turns a text into
 * factors looked up in the tables, and UnitScale compares two such lists and gives the number that
 * converts a value from the first to the second. Overrides alter the shared tables, so a test that
 * makes one has to put the old factor back.
 */
#include "ui/UnitTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct FactorCase {
    const char* name;
    UnitKind kind;
    double factor;
};

// The rows whose stored doubles are easy to get wrong, and one of each table.
TEST(UnitTableTest, TablesHoldTheirStoredFactors) {
    // Factors are compared exactly, so these digits must not be tidied: 0.30479999999999996 is a
    // different double from 0.3048, and the one for deg is not pi / 180, which is about
    // 0.0174532925199433.
    const FactorCase cases[] = {
        {"m", UnitKind::Length, 1},
        {"ft", UnitKind::Length, 0.30479999999999996},
        {"mi", UnitKind::Length, 1609.3439999999998},
        {"um", UnitKind::Length, 1e-6},
        {"yr", UnitKind::Time, 31536000},
        {"f", UnitKind::Time, 1.0 / 30},
        {"grad", UnitKind::Angle, 1},
        {"deg", UnitKind::Angle, 0.017453292519944444},
        {"Dg", UnitKind::Mass, 10},
        {"dyne", UnitKind::Force, 100000},
        {"ft-lb", UnitKind::Force, 4.45},
        {"%%", UnitKind::Percent, 1},
        {"%", UnitKind::Percent, 0.01},
    };
    for (const FactorCase& c : cases) {
        const UnitRow* row = FindUnit(UnitTable(c.kind), c.name);
        // Has to stop the test, since the row is dereferenced next.
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_EQ(row->factor, c.factor) << c.name;
    }
    // The sizes catch rows added or lost that the cases above do not name.
    EXPECT_EQ(UnitTable(UnitKind::Length).size(), 14u);
    EXPECT_EQ(UnitTable(UnitKind::Time).size(), 15u);
    EXPECT_EQ(UnitTable(UnitKind::Angle).size(), 3u);
    EXPECT_EQ(UnitTable(UnitKind::Mass).size(), 10u);
    EXPECT_EQ(UnitTable(UnitKind::Force).size(), 3u);
    EXPECT_EQ(UnitTable(UnitKind::Percent).size(), 2u);
    EXPECT_EQ(FindUnit(UnitTable(UnitKind::Length), "M"), nullptr) << "names are case-sensitive";
}

TEST(UnitTableTest, ParsingCutsAtEveryOperatorAndLooksEachNameUp) {
    EXPECT_TRUE(ParseUnits("").empty());
    // The first name has no operator before it and counts as multiplied.
    EXPECT_EQ(ParseUnits("km/hr"), (std::vector<UnitFactor>{
                                       {UnitOperator::Multiply, UnitKind::Length, 1000, "km"},
                                       {UnitOperator::Divide, UnitKind::Time, 3600, "hr"},
                                   }));
    // An operator applies only to the name after it, and a repeated name stays a separate factor,
    // so s appears twice.
    EXPECT_EQ(ParseUnits("N*m/s/s"), (std::vector<UnitFactor>{
                                         {UnitOperator::Multiply, UnitKind::Force, 1, "N"},
                                         {UnitOperator::Multiply, UnitKind::Length, 1, "m"},
                                         {UnitOperator::Divide, UnitKind::Time, 1, "s"},
                                         {UnitOperator::Divide, UnitKind::Time, 1, "s"},
                                     }));
    // Parsing does not fail on an unknown name: it is kept with factor 0. A trailing operator adds
    // an entry with an empty name.
    EXPECT_EQ(ParseUnits("px/"), (std::vector<UnitFactor>{
                                     {UnitOperator::Multiply, UnitKind::Unknown, 0, "px"},
                                     {UnitOperator::Divide, UnitKind::Unknown, 0, ""},
                                 }));
}

// A scale turns a value in the own unit into the other; nullopt means that the two are
// incompatible.
struct ScaleCase {
    const char* own;
    const char* other;
    std::optional<double> scale;
};

TEST(UnitTableTest, CompatibleUnitsPairNameByNameAndGiveTheScale) {
    // Worked through, m/s in km/hr is (1 / 1000) * (3600 / 1) = 3.6, and m*m in cm*mm is 100 *
    // 1000 = 100000. The px row must give 1 although an unknown name has factor 0, so a plain
    // division of factors would not do.
    const ScaleCase cases[] = {
        {"m", "cm", 100.0},
        {"m/s", "km/hr", 3.6},
        {"m/s", "s/m", std::nullopt},  // the operators differ
        {"m*m", "cm*mm", 100000.0},
        {"m*s", "s*m", 1.0},           // pairing does not follow the order of the other
        {"m", "m/s", std::nullopt},
        {"m", "kg", std::nullopt},
        {"px", "px", 1.0},             // a name in no table pairs only with itself
        {"px", "pt", std::nullopt},
        {"rad", "deg", 57.295779513062},
        {"%%", "%", 100.0},
        {"", "", 1.0},
    };
    for (const ScaleCase& c : cases) {
        const std::optional<double> scale = UnitScale(ParseUnits(c.own), ParseUnits(c.other));
        // Once this holds, both have a scale or neither has, so testing one is enough before
        // reading both.
        ASSERT_EQ(scale.has_value(), c.scale.has_value()) << c.own << " in " << c.other;
        if (scale) {
            // The tolerance grows with the scale: 1e-7 for 100, but 1e-4 for 100000.
            EXPECT_NEAR(*scale, *c.scale, 1e-9 * *c.scale) << c.own << " in " << c.other;
        }
    }
}

TEST(UnitTableTest, AnOverrideChangesLaterParsesOnly) {
    // Parsed factors are copies, so this list must keep 1/30 after the override.
    const std::vector<UnitFactor> before = ParseUnits("f");
    EXPECT_EQ(UnitOverride("f", 1.0 / 25), 1.0 / 30);
    EXPECT_EQ(ParseUnits("f").front().factor, 1.0 / 25);
    EXPECT_EQ(before.front().factor, 1.0 / 30);
    // Restores the shared table; each call returns the factor it replaced.
    EXPECT_EQ(UnitOverride("f", 1.0 / 30), 1.0 / 25);
    // A name in no table returns 0 and is not added, as the next parse shows.
    EXPECT_EQ(UnitOverride("furlong", 201.168), 0.0);
    EXPECT_EQ(ParseUnits("furlong").front().kind, UnitKind::Unknown);
}

}  // namespace
