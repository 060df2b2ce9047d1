/*
 * Copies the ASCII letters and digits and holds each separator back until another one follows, so
 * trailing separators add nothing.
 */
#include "testkit/case_name.h"

#include <cctype>

std::string CaseName(std::string_view label) {
    std::string name;
    bool apart = false;
    for (const char c : label) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            apart = !name.empty();
        } else {
            if (apart) {
                name += '_';
                apart = false;
            }
            name += c;
        }
    }
    return name;
}
