#pragma once

#include <QString>

#include <optional>

class QApplication;

namespace quillon {

// The colour schemes of the program's look.
enum class SkinScheme {
    Default,  // no skin file: the built-in look
    UserSkin, // the skin file beside the program
    White,    // the skin file could not be loaded: the built-in light palette
};

inline const QString kSkinFileName = QStringLiteral("Korvane.bsk");

// The style sheet of a skin file, or nothing when it cannot be read as one:
// unreadable, not UTF-8 text, empty, or with unbalanced braces.
std::optional<QString> LoadSkinFile(const QString& path);

// Applies the look: the skin file "Korvane.bsk" of the program folder when
// it exists and loads, the light "White" scheme when it exists but does not
// load, the built-in look without it. Every scheme starts from the Fusion
// style, so the program looks the same on every desktop.
SkinScheme ApplySkin(QApplication& app, const QString& programFolder);

} // namespace quillon
