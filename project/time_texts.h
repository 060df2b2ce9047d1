#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "support/locale_formatter.h"

/// The date and time texts of the pages' modification times in the user's locale. Pages
/// written together share their times, so each time is put into words once a refresh.
class CTimeTexts {
public:
    /// A modification time and its date and time texts.
    struct Texts {
        std::int64_t seconds = 0;
        std::string date;
        std::string time;
    };

    /// The texts of `seconds`.
    const Texts& Of(std::int64_t seconds) {
        if (!last_ || last_->seconds != seconds) {
            last_ = Texts{seconds, formatter_.DateText(seconds), formatter_.TimeText(seconds)};
        }
        return *last_;
    }
    /// A new refresh starts: the locale or the time zone may have changed since the last.
    void Forget() { last_.reset(); }

private:
    CLocaleFormatter formatter_;
    std::optional<Texts> last_;
};
