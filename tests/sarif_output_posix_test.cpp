// Where the SARIF log puts a file on POSIX systems, where only '/' separates and no path has a
// drive: what Windows would read otherwise is part of a name.

#include <gtest/gtest.h>

#include <string>

#include "cli/sarif_output.h"

namespace {

TEST(SarifOutputPosix, ABackslashOrADriveIsPartOfAName) {
    struct Case {
        std::string file;
        std::string uri;
        std::string uriBaseId;
    };
    const Case cases[] = {
        {"help\\App.hhp", "help%5CApp.hhp", "%SRCROOT%"},
        {"C:/help/App.hhp", "C%3A/help/App.hhp", "%SRCROOT%"},
        {"/tmp/a\\b/App.hhp", "file:///tmp/a%5Cb/App.hhp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(SarifLocationOf(c.file), (SarifArtifactLocation{c.uri, c.uriBaseId}));
    }
}

}  // namespace
