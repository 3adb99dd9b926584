/*
 * Checks how ApplySkin picks a look from the skin file in a given folder. With no file it keeps
 * the built-in default, and a style sheet with balanced braces is installed unchanged as the
 * application style sheet. Unbalanced or stray braces, non-text bytes, blank content or a folder
 * in the file's place fall back to the white scheme, with a white base colour and no style sheet.
 * A second test loads the skin file shipped in the source tree.
 */
#include "ui/skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>

using namespace quillon;

class SkinTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void schemes_data();
    void schemes();
    void shippedSkinLoads();
};

void SkinTest::schemes_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("asFolder");      // a folder in the file's place
    QTest::addColumn<int>("scheme");

    QTest::newRow("no skin file: built-in look")
        << QByteArray() << false << int(SkinScheme::Default);
    // The brace inside the comment is not counted.
    QTest::newRow("style sheet") << QByteArray("QPushButton { color: #123456; }\n/* } */\n")
                                 << false << int(SkinScheme::UserSkin);
    // A brace inside a quoted string is not counted either.
    QTest::newRow("brace in a string")
        << QByteArray("QLabel { qproperty-text: \"}\"; }") << false << int(SkinScheme::UserSkin);
    QTest::newRow("unbalanced braces")
        << QByteArray("QPushButton { color: red;") << false << int(SkinScheme::White);
    QTest::newRow("stray closing brace")
        << QByteArray("QPushButton { color: red; } }") << false << int(SkinScheme::White);
    // The explicit length 6 keeps the embedded zero byte in the array.
    QTest::newRow("not text") << QByteArray("\xff\xfe\x00\x01 {", 6) << false
                              << int(SkinScheme::White);
    // Blank content still writes a file, since the array is not empty, and whitespace alone counts
    // as empty.
    QTest::newRow("empty file") << QByteArray(" \n") << false << int(SkinScheme::White);
    QTest::newRow("unreadable: a folder of that name")
        << QByteArray() << true << int(SkinScheme::White);
}

void SkinTest::schemes()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, asFolder);
    QFETCH(int, scheme);

    QTemporaryDir dir;
    const QString path = dir.filePath(kSkinFileName);
    if (asFolder) {
        QVERIFY(QDir(dir.path()).mkdir(kSkinFileName));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Under QTEST_MAIN with widgets the application is a QApplication, which ApplySkin changes for
    // the whole process.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    QCOMPARE(int(ApplySkin(*app, dir.path())), scheme);
    if (scheme == int(SkinScheme::UserSkin)) {
        QCOMPARE(app->styleSheet(), QString::fromUtf8(content));
    } else {
        // Each row expects an empty style sheet here, so ApplySkin must clear what an earlier row
        // installed.
        QVERIFY(app->styleSheet().isEmpty());
    }
    if (scheme == int(SkinScheme::White))
        QCOMPARE(QApplication::palette().color(QPalette::Base), QColor(Qt::white));
}

void SkinTest::shippedSkinLoads()
{
    // Loading succeeds when the returned optional holds a value.
    QVERIFY(LoadSkinFile(QStringLiteral(QUILLON_SOURCE_DIR "/data/skin/Korvane.bsk")).has_value());
}

QTEST_MAIN(SkinTest)
#include "tst_skin.moc"
