/*
 * Checks that a headless host with no control has zero width.
 */
#include <gtest/gtest.h>
#include "common/HeadlessHost.h"
TEST(Smoke, Builds) { qbx::HeadlessHost h; EXPECT_EQ(h.Width(), 0.0f); }
