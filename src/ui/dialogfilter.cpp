#include "ui/dialogfilter.h"

#include <QStringList>

namespace quillon {

QString qtDialogFilter(const QString& barFilter)
{
    const QStringList parts = barFilter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        patterns.removeAll(QString());
        if (patterns.isEmpty())
            continue;
        // The description usually repeats its patterns in parentheses; Qt
        // reads the patterns from there, so they are written again.
        QString description = parts[i].trimmed();
        const qsizetype open = description.lastIndexOf(u'(');
        if (open > 0 && description.endsWith(u')'))
            description = description.left(open).trimmed();
        filters.append(description + QStringLiteral(" (") + patterns.join(u' ') +
                       QStringLiteral(")"));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace quillon
