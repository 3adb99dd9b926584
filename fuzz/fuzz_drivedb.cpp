// libFuzzer target: any bytes as a drive database file, through the line
// parser, the reading loop over a device and the file reader.
//
// Checked beyond the sanitizers: a read succeeds exactly when no message was
// shown (a failure is never silent), and the counters stay within capacity.

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "files/drivedatabasereader.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace quillon;

namespace {

struct Harness
{
    std::unique_ptr<GlobalState> state = std::make_unique<GlobalState>();
    RecordingMessageSink sink;
    DriveDatabaseReader reader{*state, sink};
    QTemporaryDir dir;
};

Harness& harness()
{
    static Harness instance;
    return instance;
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void checkRead(Harness& h, bool read)
{
    require(read == h.sink.messages.isEmpty());
    require(h.state->DriveCount >= 0 && h.state->DriveCount <= kMaxDrives);
    require(h.state->DriveScanCount >= 0 && h.state->DriveScanCount <= kMaxDrives);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Harness& h = harness();
    // The first byte picks the set-up: counters near the capacity, and
    // whether the bytes also go through a real file (one input in 16: file
    // writes are slow and the file reader adds little to the device loop).
    const std::uint8_t setup = size > 0 ? data[0] : 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    h.state->DriveDatabase[0].clear();
    h.state->DriveCount = (setup & 1) ? kMaxDrives - 2 : 0;
    h.state->DriveScanCount = (setup & 1) ? kMaxDrives - 2 : 0;

    // The whole input as one line, line ends and all.
    h.reader.ParseDriveLine(bytes);

    for (const DrivePass pass : {DrivePass::Count, DrivePass::Load}) {
        h.sink.clear();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        checkRead(h, h.reader.ReadDriveDevice(buffer, pass));
    }

    if ((setup & 0x1e) == 0x02) {
        const QString path = h.dir.filePath(QStringLiteral("FUZZ.QLX1KU"));
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        require(file.write(bytes) == bytes.size());
        file.close();
        h.sink.clear();
        checkRead(h, h.reader.ReadDriveFile(path, DrivePass::Load));
    }
    return 0;
}
