/*
 * Checks nothing at run time: building, linking and starting are the test.
 */
#include <gtest/gtest.h>

TEST(Build, LinksTheGameLibrary) { SUCCEED(); }
