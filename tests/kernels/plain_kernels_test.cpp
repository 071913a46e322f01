// This suite runs the screen's tests on the plain kernels: it is worth
// nothing if the kernels with AVX2 copies were linked in after all.
#include <gtest/gtest.h>

#include "screen/page_kernels.h"

TEST(PlainKernels, AreTheOnesLinkedIn) { EXPECT_FALSE(planes::KernelsHaveAvx2Copies()); }
