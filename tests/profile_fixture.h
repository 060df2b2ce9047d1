#pragma once

#include <gtest/gtest.h>

#include "support/profile.h"
#include "testkit/temp_folder.h"

/// A profile whose file, Quillory.ini in a temporary folder of the test's own, is not there
/// until the test writes it.
class ProfileTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CProfile profile{folder.File("Quillory.ini")};
};
