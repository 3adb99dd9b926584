/*
 * Three keystroke predicates for form fields: numbers with "." and backspace, free text without
 * "=", "[" and "]", and digits with backspace.
 */
#include "workflow/keyfilters.h"

namespace quillon {

namespace {

constexpr char16_t kBackspace = 0x08;

bool isDigit(QChar key)
{
    return key >= u'0' && key <= u'9';
}

} // namespace

bool KEYLOCK(QChar key)
{
    return isDigit(key) || key == u'.' || key == kBackspace;
}

bool textKeyAllowed(QChar key)
{
    return key != u'=' && key != u'[' && key != u']';
}

bool digitKeyAllowed(QChar key)
{
    return isDigit(key) || key == kBackspace;
}

} // namespace quillon
