#include <gtest/gtest.h>
#include "ui/Control.h"
TEST(Build, Compiles) {}
