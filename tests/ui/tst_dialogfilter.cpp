/*
 * Checks qtDialogFilter, which turns bar-separated filter strings (alternating description and
 * pattern fields) into Qt's ";;"-separated "Description (patterns)" form. The project's own open
 * and save filter texts are among the rows.
 */
#include "ui/dialogfilter.h"
#include "workflow/projectcommands.h"

#include <QTest>

using namespace quillon;

class DialogFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filters_data();
    void filters();
};

void DialogFilterTest::filters_data()
{
    QTest::addColumn<QString>("barFilter");
    QTest::addColumn<QString>("qtFilter");

    QTest::newRow("open dialog: two patterns, trailing bar")
        << ProjectText::OpenFilter << QStringLiteral("Quillon Project (*.QLX1KProj *.QLXP1KProj)");
    QTest::newRow("save dialog: the stray ')' after the last bar is dropped")
        << ProjectText::SaveFilter << QStringLiteral("Quillon Files (*.QLX1KProj)");
    QTest::newRow("two filters") << QStringLiteral("PDF files (*.pdf)|*.pdf|All files (*.*)|*.*")
                                 << QStringLiteral("PDF files (*.pdf);;All files (*.*)");
    // When the description holds no parenthesised patterns, the semicolon-separated patterns are
    // appended in parentheses and joined with blanks.
    QTest::newRow("description without patterns in parentheses")
        << QStringLiteral("Pictures|*.bmp;*.jpg") << QStringLiteral("Pictures (*.bmp *.jpg)");
    // Blanks around fields are trimmed, empty patterns between semicolons are dropped, and a
    // trailing bar adds no filter.
    QTest::newRow("blanks and empty patterns")
        << QStringLiteral("Text | *.txt ; ;|") << QStringLiteral("Text (*.txt)");
    QTest::newRow("empty") << QString() << QString();
}

void DialogFilterTest::filters()
{
    QFETCH(QString, barFilter);
    QFETCH(QString, qtFilter);
    QCOMPARE(qtDialogFilter(barFilter), qtFilter);
}

QTEST_MAIN(DialogFilterTest)
#include "tst_dialogfilter.moc"
