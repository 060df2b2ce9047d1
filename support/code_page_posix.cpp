#include <iconv.h>

#include <cerrno>
#include <map>
#include <string>

#include "support/code_page.h"

namespace {

/// One converter a code page and thread: the grid decodes each cell it draws, and opening a
/// converter costs far more than a cell's conversion.
class CConverters {
public:
    CConverters() = default;
    CConverters(const CConverters&) = delete;
    CConverters& operator=(const CConverters&) = delete;
    ~CConverters() {
        for (const auto& [codePage, converter] : converters_) {
            if (converter != Unavailable()) {
                iconv_close(converter);
            }
        }
    }

    /// The converter from `codePage` to UTF-8; Unavailable() when iconv has none.
    iconv_t For(CodePage codePage) {
        const auto found = converters_.find(codePage);
        if (found != converters_.end()) {
            return found->second;
        }
        const std::string name = "CP" + std::to_string(codePage);
        const iconv_t converter = iconv_open("UTF-8", name.c_str());
        converters_.emplace(codePage, converter);
        return converter;
    }

    static iconv_t Unavailable() { return reinterpret_cast<iconv_t>(-1); }

private:
    std::map<CodePage, iconv_t> converters_;
};

}  // namespace

bool DecodeCodePage(std::string_view bytes, CodePage codePage, std::string& utf8) {
    thread_local CConverters converters;
    const iconv_t converter = converters.For(codePage);
    if (converter == CConverters::Unavailable()) {
        return false;
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string out(bytes.size() * 3 + 4, '\0');
    // iconv takes no const input, though it never writes it.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t written = 0;
    while (inLeft > 0) {
        char* next = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t result = iconv(converter, &in, &inLeft, &next, &outLeft);
        written = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // A byte the code page does not map, or a lead byte cut off at the end: one U+FFFD
        // for it, and the conversion goes on after it.
        if (out.size() - written < 3) {
            out.resize(out.size() * 2);
        }
        out.replace(written, 3, "\xEF\xBF\xBD");
        written += 3;
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(written);
    utf8 = std::move(out);
    return true;
}
