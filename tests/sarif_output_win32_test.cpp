// Where the SARIF log puts a file on Windows: '\' separates too, and an absolute path starts
// with a drive or a share.

#include <gtest/gtest.h>

#include <string>

#include "cli/sarif_output.h"

namespace {

TEST(SarifOutputWin32, BackslashesSeparateAndADriveStartsAFileUri) {
    struct Case {
        std::string file;
        std::string uri;
        std::string uriBaseId;
    };
    const Case cases[] = {
        {"help\\App.hhp", "help/App.hhp", "%SRCROOT%"},
        {"..\\help/Table of Contents.hhc", "../help/Table%20of%20Contents.hhc", "%SRCROOT%"},
        {"C:\\Help\\App.hhp", "file:///C:/Help/App.hhp", ""},
        {"d:/My Help/Caf\xe9.hhc", "file:///d:/My%20Help/Caf%C3%A9.hhc", ""},
        {"\\Help\\App.hhp", "file:///Help/App.hhp", ""},
        {"\\\\server\\share\\App.hhp", "file:////server/share/App.hhp", ""},
        // A drive without a root is taken against that drive's current folder: no absolute
        // path, and its colon would read as a scheme's.
        {"C:App.hhp", "C%3AApp.hhp", "%SRCROOT%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(SarifLocationOf(c.file), (SarifArtifactLocation{c.uri, c.uriBaseId}));
    }
}

}  // namespace
