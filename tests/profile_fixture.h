#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "support/profile.h"
#include "testkit/case_name.h"
#include "testkit/temp_folder.h"

/// A profile whose file, Quillory.ini in a temporary folder of the test's own, is not there
/// until the test writes it.
class ProfileTest : public ::testing::Test {
protected:
    CTempFolder folder;
    CProfile profile{folder.File("Quillory.ini")};
};

/// What the cases every back end of CProfile passes (tests/profile_test.cpp) need to know of
/// the back end they run against, where the platforms rightly differ.
struct ProfileBackEnd {
    /// The back end in the names of its cases.
    std::string name;
    /// What ends each line of a file the back end writes, as the platform's other programs
    /// write their profiles.
    std::string lineEnd;
    /// The environment variable that names the folder DefaultPath puts the profile in.
    std::string folderVariable;
    /// A value with bytes outside ASCII that the back end gives back byte for byte: the
    /// platform's text in the form the tool holds it in.
    std::string bytesOutsideAscii;
    /// The same value as the profile file holds it: the platform's other programs' encoding.
    std::string bytesOutsideAsciiInFile;
};

/// The back end by its name, as GoogleTest and CTest show the parameter of a case.
inline void PrintTo(const ProfileBackEnd& backEnd, std::ostream* out) {
    *out << backEnd.name;
}

/// ProfileTest run against the back end of a ProfileBackEnd, which each back end's test program
/// names: `INSTANTIATE_TEST_SUITE_P(, ProfileContractTest, ::testing::Values(kBackEnd),
/// ProfileBackEndName)`.
class ProfileContractTest : public ProfileTest,
                            public ::testing::WithParamInterface<ProfileBackEnd> {
protected:
    /// `lines` as the back end writes them, each with its line end.
    std::string Lines(std::initializer_list<std::string> lines) const {
        std::string text;
        for (const std::string& line : lines) {
            text += line + GetParam().lineEnd;
        }
        return text;
    }
};

/// The back end's name at the end of its cases' names:
/// "ProfileContractTest.ReadsTheFileAfreshEveryTime/SimpleIni".
inline std::string ProfileBackEndName(const ::testing::TestParamInfo<ProfileBackEnd>& info) {
    return CaseName(info.param.name);
}
