#include "support/name_form.h"

// Linux names are bytes, and so are the files' names: nothing is converted, every name fits.

bool NameInProjectFiles(std::string_view name, std::string& inFiles) {
    inFiles = name;
    return true;
}

std::string SystemNameOf(std::string_view inFiles) {
    return std::string(inFiles);
}
