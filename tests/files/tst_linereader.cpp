/*
 * Tests LineReader, which reads a QIODevice in chunks of kChunkSize and hands out each line as a
 * view without its line end. A line longer than the given maximum is cut to that length, the rest
 * of it up to the line end is dropped, and truncated() reports the cut. LF, CR LF and a lone CR
 * each end a line, NUL is plain data, and a last line without a line end is still returned.
 * readAll drives next() until it stops returning Line, and deviceError checks that a failing
 * device gives Error with the device's text.
 */
#include "files/failingdevice.h"
#include "files/linereader.h"

#include <QBuffer>
#include <QTest>

using namespace quillon;

namespace {

struct ReadResult
{
    QList<QByteArray> lines;
    QList<bool> truncated;
};

// Collects every line and its truncated flag. Each view is copied into a QByteArray at once, so
// the list does not depend on the reader's buffer between calls.
ReadResult readAll(const QByteArray& bytes, qsizetype maxLineLength)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer, maxLineLength);
    ReadResult result;
    QByteArrayView line;
    // The loop ends at the first status other than Line, whether end of data or error.
    while (reader.next(line) == LineReader::Status::Line) {
        result.lines.append(line.toByteArray());
        result.truncated.append(reader.truncated());
    }
    return result;
}

} // namespace

class TestLineReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lines_data();
    void lines();
    void deviceError();
};

void TestLineReader::lines_data()
{
    using Lines = QList<QByteArray>;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("maxLineLength");
    QTest::addColumn<Lines>("expected");
    // The index of the one line that must report truncation; every other line must not.
    QTest::addColumn<int>("truncatedLine"); // -1: none

    const qsizetype cap = LineReader::kDefaultMaxLineLength;
    const qsizetype chunk = LineReader::kChunkSize;
    QTest::newRow("LF") << QByteArray("a\nb\n") << cap << Lines{"a", "b"} << -1;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << cap << Lines{"a", "b"} << -1;
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << cap << Lines{"a", "b"} << -1;
    QTest::newRow("mixed, empty lines")
        << QByteArray("a\r\n\rb\n\nc") << cap << Lines{"a", "", "b", "", "c"} << -1;
    // A CR after an LF starts a new line end rather than pairing with it, so it gives an empty
    // line.
    QTest::newRow("LF CR is two line ends")
        << QByteArray("a\n\rb") << cap << Lines{"a", "", "b"} << -1;
    QTest::newRow("no line end at all")
        << QByteArray("[NOTES]N01=x") << cap << Lines{"[NOTES]N01=x"} << -1;
    // A lone line end gives one empty line, while empty input gives none.
    QTest::newRow("only a line end") << QByteArray("\n") << cap << Lines{""} << -1;
    QTest::newRow("empty") << QByteArray() << cap << Lines{} << -1;
    QTest::newRow("NUL is data") << QByteArray("a\0b\nc\0", 6) << cap
                                 << Lines{QByteArray("a\0b", 3), QByteArray("c\0", 2)} << -1;
    // A CR as a chunk's last byte and an LF at the next chunk's start still form one line end,
    // with no extra empty line.
    QTest::newRow("CR at chunk end, LF at next chunk start")
        << QByteArray(chunk - 1, 'x') + "\r\ny" << cap << Lines{QByteArray(chunk - 1, 'x'), "y"}
        << -1;
    QTest::newRow("lone CR at chunk end") << QByteArray(chunk - 1, 'x') + "\ry" << cap
                                          << Lines{QByteArray(chunk - 1, 'x'), "y"} << -1;
    QTest::newRow("line over three chunks") << "a\n" + QByteArray(3 * chunk, 'x') + "\nz" << cap
                                            << Lines{"a", QByteArray(3 * chunk, 'x'), "z"} << -1;
    QTest::newRow("1 MB line without line end")
        << QByteArray(1 << 20, 'x') << cap << Lines{QByteArray(1 << 20, 'x')} << -1;
    QTest::newRow("cut inside one chunk")
        << QByteArray("abcdefgh\nij") << qsizetype(4) << Lines{"abcd", "ij"} << 0;
    // The line is cut at chunk + 10 bytes, its remaining x's and the CR LF are dropped, and "q"
    // still follows as its own line.
    QTest::newRow("cut over chunks, rest dropped")
        << "a\n" + QByteArray(3 * chunk, 'x') + "\r\nq" << chunk + 10
        << Lines{"a", QByteArray(chunk + 10, 'x'), "q"} << 1;
    QTest::newRow("cut last line without line end")
        << "a\n" + QByteArray(2 * chunk, 'x') << qsizetype(5) << Lines{"a", "xxxxx"} << 1;
}

void TestLineReader::lines()
{
    using Lines = QList<QByteArray>;
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, maxLineLength);
    QFETCH(Lines, expected);
    QFETCH(int, truncatedLine);

    const ReadResult result = readAll(bytes, maxLineLength);
    QCOMPARE(result.lines, expected);
    for (int i = 0; i < result.truncated.size(); ++i)
        QCOMPARE(result.truncated.at(i), i == truncatedLine);
}

void TestLineReader::deviceError()
{
    FailingDevice device(QStringLiteral("disk on fire"));
    LineReader reader(device);
    QByteArrayView line;
    QCOMPARE(reader.next(line), LineReader::Status::Error);
    QCOMPARE(reader.errorString(), QStringLiteral("disk on fire"));
    // The error persists: a second call after the failure returns Error again.
    QCOMPARE(reader.next(line), LineReader::Status::Error);
}

QTEST_GUILESS_MAIN(TestLineReader)
#include "tst_linereader.moc"
