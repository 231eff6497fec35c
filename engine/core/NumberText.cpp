#include "engine/core/NumberText.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace fl {

namespace {
// What strtod takes and from_chars does not: leading spaces, a '+', and hexadecimal.
bool Refused(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.front() == ' ' ||
        (text.front() >= '\t' && text.front() <= '\r'))
        return true;
    return text.find_first_of("xX") != std::string_view::npos;
}

// Reading in the "C" locale whatever the program's locale is: a decimal is always written with a point.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

template <class T, class Read>
bool ParseWith(std::string_view text, T& out, Read read) {
    if (Refused(text)) return false;
    const std::string copy(text);  // strtod needs a terminated string
    char* end = nullptr;
    errno = 0;
    const T value = read(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
    out = value;
    return true;
}
}  // namespace

bool NumberText::Parse(std::string_view text, float& out) {
    return ParseWith(text, out, [](const char* s, char** end) { return strtof_l(s, end, CLocale()); });
}

bool NumberText::Parse(std::string_view text, double& out) {
    return ParseWith(text, out, [](const char* s, char** end) { return strtod_l(s, end, CLocale()); });
}

std::string NumberText::Shortest(float value) {
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
#else
    // The fewest significant digits that read back the same float; nine always do.
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        float back = 0;
        if (Parse(buffer, back) && back == value) break;
    }
    return buffer;
#endif
}

}  // namespace fl
