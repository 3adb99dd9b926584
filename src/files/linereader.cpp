/*
 * Splits a device's bytes into lines by reading 64 KiB chunks into one buffer and handing out
 * views into it. next() drives the work: fill() refreshes the chunk once it is used up, find()
 * locates the nearer of the next LF or CR using cached positions, and bytes of a line that crosses
 * a chunk boundary are copied into the carry string through appendToCarry(), which enforces the
 * cap. The pending-LF flag survives between chunks, so a CR LF pair split across two reads still
 * ends only one line.
 */
#include "files/linereader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace quillon {

// A cap below 1 is raised to 1, so a line always keeps at least one byte.
LineReader::LineReader(QIODevice& device, qsizetype maxLineLength)
    : m_device(device), m_maxLineLength(std::max<qsizetype>(maxLineLength, 1)),
      m_chunk(new char[kChunkSize])
{
}

LineReader::~LineReader() = default;

bool LineReader::fill()
{
    // End and failure are sticky: once either is set, the device is not read again.
    if (m_atEnd || m_failed)
        return false;
    const qint64 count = m_device.read(m_chunk.get(), kChunkSize);
    if (count < 0) {
        m_failed = true;
        m_errorString = m_device.errorString();
        return false;
    }
    if (count == 0) {
        m_atEnd = true;
        return false;
    }
    // A new chunk makes both cached positions stale; -1 lies below any m_pos, so find() searches
    // afresh.
    m_pos = 0;
    m_end = qsizetype(count);
    m_nextLineFeed = -1;
    m_nextReturn = -1;
    return true;
}

qsizetype LineReader::find(char byte, qsizetype& cached) const
{
    // A cached position at or after m_pos is still the next hit and is reused. For example, with
    // CRs at 10 and 20 and no LF, the LF search runs once, stores m_end, and is not repeated.
    if (cached < m_pos) {
        const void* hit = std::memchr(m_chunk.get() + m_pos, byte, std::size_t(m_end - m_pos));
        cached = hit ? qsizetype(static_cast<const char*>(hit) - m_chunk.get()) : m_end;
    }
    return cached;
}

void LineReader::appendToCarry(const char* begin, qsizetype length)
{
    // Bytes past the cap only set the flag. For example, with a cap of 8, a carry of 6 and 5 new
    // bytes, 2 bytes are kept.
    const qsizetype room = m_maxLineLength - qsizetype(m_carry.size());
    if (length > room) {
        m_truncated = true;
        length = std::max<qsizetype>(room, 0);
    }
    m_carry.append(begin, std::size_t(length));
}

LineReader::Status LineReader::next(QByteArrayView& line)
{
    // Clearing the carry is allowed because the previous view was valid only until this call.
    m_truncated = false;
    m_carry.clear();
    bool inLine = false; // bytes of the current line are in the carry
    for (;;) {
        if (m_pos == m_end && !fill()) {
            if (m_failed)
                return Status::Error;
            if (!inLine)
                return Status::End;
            // The last line of the data has no line end.
            line = QByteArrayView(m_carry.data(), qsizetype(m_carry.size()));
            return Status::Line;
        }
        // A chunk ending in CR sets this flag; if the next chunk starts with LF, that byte is
        // dropped here instead of yielding an empty line.
        if (m_skipLineFeed) {
            m_skipLineFeed = false;
            if (m_chunk[std::size_t(m_pos)] == '\n') {
                ++m_pos;
                continue;
            }
        }
        const char* begin = m_chunk.get() + m_pos;
        const qsizetype stop = std::min(find('\n', m_nextLineFeed), find('\r', m_nextReturn));
        // With no line end in the rest of the chunk, those bytes go to the carry and reading goes
        // on with the next chunk.
        if (stop == m_end) {
            appendToCarry(begin, m_end - m_pos);
            m_pos = m_end;
            inLine = true;
            continue;
        }
        const qsizetype length = stop - m_pos;
        m_skipLineFeed = m_chunk[std::size_t(stop)] == '\r';
        m_pos = stop + 1;
        // A line lying wholly inside the chunk is returned as a view into it, without copying.
        if (!inLine) {
            if (length > m_maxLineLength) {
                m_truncated = true;
                line = QByteArrayView(begin, m_maxLineLength);
            } else {
                line = QByteArrayView(begin, length);
            }
            return Status::Line;
        }
        appendToCarry(begin, length);
        line = QByteArrayView(m_carry.data(), qsizetype(m_carry.size()));
        return Status::Line;
    }
}

} // namespace quillon
