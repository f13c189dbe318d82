#pragma once

#include "foundation/String.h"

// printf- and scanf-style conversions that always use the C locale, so that project and
// envelope files hold "0.500000" and never "0,500000", whatever locale the host or the
// user has set. The locale is switched for the calling thread only, around the one call.

// Formats like printf into a new String.
String FormatInCLocale(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Scans text like sscanf and returns its result: the number of conversions stored, or EOF
// when the text ended before the first one.
int ScanInCLocale(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));
