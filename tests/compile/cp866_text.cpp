// Compiled by the tests only (make test), never linked: a program text whose
// characters all have a code page 866 byte builds, and with NPN_BAD_TEXT one
// that holds a character without one (the euro sign) must not.
#include <string_view>

#include "text/Cp866.h"

#ifdef NPN_BAD_TEXT
constexpr std::string_view kPrice = "Цена 5 €"_cp866;
#else
constexpr std::string_view kPrice = "Цена 5 руб."_cp866;
static_assert(kPrice == "\x96\xA5\xAD\xA0 5 \xE0\xE3\xA1.");
#endif
