#pragma once

#include <QChar>

namespace quillon {

// The keystroke filter of every numeric field: the digits, "." and backspace
// pass, every other key is dropped. Numbers are therefore typed with "."
// whatever the locale, and never negative.
bool KEYLOCK(QChar key);

// Free-text fields drop "=", "[" and "]", which would break the lines of a
// project file.
bool textKeyAllowed(QChar key);

// Digits and backspace only (the ZIP code).
bool digitKeyAllowed(QChar key);

} // namespace quillon
