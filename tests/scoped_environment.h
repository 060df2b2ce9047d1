#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

#ifdef _WIN32
#include "support/path.h"
#include "support/wide_text_win32.h"
#endif

/// Sets (or, given no value, removes) an environment variable for one test and puts the old
/// state back when the test ends. On Windows, an empty value removes the variable too.
class CScopedEnvironment {
public:
    CScopedEnvironment(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)) {
        if (const char* old = ::getenv(name_.c_str())) {
#ifdef _WIN32
            // The C runtime's copy is in the ANSI code page; the value is kept in UTF-8.
            static_cast<void>(old);
            old_ = EnvironmentValue(name_.c_str());
#else
            old_ = old;
#endif
        }
        Apply(value);
    }
    ~CScopedEnvironment() {
        Apply(old_);
    }
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
#ifdef _WIN32
        // Windows' C runtime has no setenv; it passes the change on to the system's environment,
        // which programs started from the test inherit. An empty value removes the variable.
        // The value is the support layer's UTF-8, as EnvironmentValue gives it back.
        ::_wputenv_s(WideFromUtf8(name_).c_str(), WideFromUtf8(value ? *value : "").c_str());
#else
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
#endif
    }

    std::string name_;
    std::optional<std::string> old_;
};
