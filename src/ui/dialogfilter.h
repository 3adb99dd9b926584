#pragma once

#include <QString>

namespace quillon {

// A file dialog filter written as "description|patterns|description|patterns|"
// (patterns separated by ";") in the form Qt's file dialogs read:
// "description (pattern pattern);;...". Pairs without patterns, such as the
// ")" that ends the save filter, are left out.
QString qtDialogFilter(const QString& barFilter);

} // namespace quillon
