#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <string>

class QIODevice;

namespace quillon {

// Reads byte lines from an open device in large chunks, without allocating
// per line. LF, CR LF and a lone CR end a line; every other byte, NUL
// included, is data. A line longer than the cap is cut to the cap, the rest
// of it is read and dropped, so no input can exhaust memory.
class LineReader
{
public:
    static constexpr qsizetype kChunkSize = 64 * 1024;
    static constexpr qsizetype kDefaultMaxLineLength = 16 * 1024 * 1024;

    enum class Status { Line, End, Error };

    explicit LineReader(QIODevice& device, qsizetype maxLineLength = kDefaultMaxLineLength);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, without its line end, in `line`; valid until the next
    // call. End: no more lines. Error: the device failed (errorString()).
    Status next(QByteArrayView& line);

    // The line returned last was longer than the cap and has been cut.
    bool truncated() const { return m_truncated; }

    QString errorString() const { return m_errorString; }

private:
    bool fill();
    qsizetype find(char byte, qsizetype& cached) const;
    void appendToCarry(const char* begin, qsizetype length);

    QIODevice& m_device;
    qsizetype m_maxLineLength;
    std::unique_ptr<char[]> m_chunk;
    qsizetype m_pos = 0;
    qsizetype m_end = 0;
    // Where the next LF and CR of the chunk are (m_end: none); below m_pos
    // means not yet searched. Each byte is searched at most once per kind,
    // so files with lone CRs read in linear time too.
    qsizetype m_nextLineFeed = -1;
    qsizetype m_nextReturn = -1;
    // A line that spans chunks is gathered here, up to the cap.
    std::string m_carry;
    bool m_skipLineFeed = false; // the previous line ended in CR: a following LF belongs to it
    bool m_atEnd = false;
    bool m_failed = false;
    bool m_truncated = false;
    QString m_errorString;
};

} // namespace quillon
