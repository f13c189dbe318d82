#include "formats/CLocaleText.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace {

// One C locale object for the life of the process; newlocale of "C" cannot fail.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    assert(locale != static_cast<locale_t>(0));
    return locale;
}

// Sets the thread's locale to C for the lifetime of the object.
class ScopedCLocale {
public:
    ScopedCLocale() : previous_(uselocale(CLocale())) {}
    ~ScopedCLocale() { uselocale(previous_); }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace

String FormatInCLocale(const char* format, ...) {
    ScopedCLocale cLocale;
    va_list measure;
    va_start(measure, format);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    String result;
    if (length <= 0) return result;

    char* buffer = result.Reserve(static_cast<uint32_t>(length));
    va_list write;
    va_start(write, format);
    std::vsnprintf(buffer, static_cast<size_t>(length) + 1, format, write);
    va_end(write);
    result.Truncate(-1);
    return result;
}

int ScanInCLocale(const char* text, const char* format, ...) {
    ScopedCLocale cLocale;
    va_list arguments;
    va_start(arguments, format);
    const int result = std::vsscanf(text, format, arguments);
    va_end(arguments);
    return result;
}
