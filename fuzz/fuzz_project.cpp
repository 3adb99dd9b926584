// libFuzzer target: any bytes as a project file, read in both modes; a file
// that reads is written again and must read back the same way.
//
// Checked beyond the sanitizers: both modes agree; a failure shows a message
// unless the file holds more than 250 system blocks; every value read lies
// within the limits the reader enforces.

#include "core/globalstate.h"
#include "core/messagesink.h"
#include "core/numberformat.h"
#include "files/projectfile.h"

#include <QBuffer>
#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace quillon;

namespace {

struct Harness
{
    std::unique_ptr<GlobalState> state = std::make_unique<GlobalState>();
    RecordingMessageSink sink;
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

bool within(double value, double minimum, double maximum)
{
    return value >= minimum && value <= maximum;
}

bool readBytes(Harness& h, const QByteArray& bytes, int mode)
{
    h.sink.clear();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadProjectDevice(*h.state, h.sink, nullptr, buffer, mode);
}

void checkHeader(const ProjectHeader& image)
{
    require(within(image.utilityKva, 50, 100000) && within(image.serviceKva, 50, 100000));
    require(within(image.utilitySecondaryV, 100, 20000));
    require(within(image.serviceSecondaryV, 100, 20000));
    require(within(image.utilityImpedancePct, 0.0099, 30));
    require(within(image.serviceImpedancePct, 0.0099, 30));
    require(within(image.utilityShortCircuitA, 100, 100000));
    require(within(image.serviceShortCircuitA, 100, 100000));
    require(within(image.sourceFrequencyHz, 45, 65)
            && image.sourceFrequencyHz == std::floor(image.sourceFrequencyHz));
    require(within(image.preExistingVthdPct, 0, 80) && within(image.preExistingIthdPct, 0, 80));
    require(within(image.preExistingRmsCurrentA, 0, 10000));
    require(within(image.autoLoadLevelPct, 10, 100));
    require(image.projectType >= -1 && image.projectType <= 1);
    require(image.projectName.size() <= HeaderLength::ProjectName);
    require(image.state.size() <= HeaderLength::State);
}

void checkSystems(const GlobalState& state)
{
    require(within(state.SystemCount, 0, kMaxSystems));
    for (int i = 1; i <= state.SystemCount; ++i) {
        const SystemRecord& system = state.SystemTable[std::size_t(i)];
        require(within(system.IID, 0, 5) && within(system.ATP, 0, kMaxApplicationType));
        require(system.MHP == 0.0f || within(system.MHP, 0.0999, 2000));
        require(std::isfinite(system.MEF) && system.MEF <= 1.0f);
        require(system.NSY <= kMaxSystems && system.APP.size() <= kSystemNameLength);
        for (int order = 1; order <= kMaxOrder; ++order) {
            const float pct = system.Spectrum[std::size_t(order)];
            require(std::isfinite(pct) && pct <= 100.0f);
        }
    }
}

// The project as read, written again the way the program saves it.
QByteArray rewrite(GlobalState& state)
{
    const ProjectHeader& image = state.HeaderImage;
    state.Header = image;
    ProjectFileFields fields;
    fields.utilityKva = formatPlain(image.utilityKva, 0);
    fields.utilitySecondaryV = formatPlain(image.utilitySecondaryV, 0);
    fields.utilityImpedance = formatPlain(image.utilityImpedancePct, 2);
    fields.utilityShortCircuit = formatPlain(image.utilityShortCircuitA, 0);
    fields.serviceKva = formatPlain(image.serviceKva, 0);
    fields.serviceSecondaryV = formatPlain(image.serviceSecondaryV, 0);
    fields.serviceImpedance = formatPlain(image.serviceImpedancePct, 2);
    fields.serviceShortCircuit = formatPlain(image.serviceShortCircuitA, 0);
    fields.sourceFrequency = formatPlain(image.sourceFrequencyHz, 0);
    fields.autoLoadLevel = formatPlain(image.autoLoadLevelPct, 1);
    fields.preExistingVthd = formatPlain(image.preExistingVthdPct, 1);
    fields.preExistingIthd = formatPlain(image.preExistingIthdPct, 1);
    fields.preExistingRmsCurrent = formatPlain(image.preExistingRmsCurrentA, 0);
    fields.notes = state.ProjectNotes;
    fields.transformerDataMode = image.transformerDataMode;
    fields.autoLoadChecked = state.AutoLoadEnabled;
    fields.pcc1Enabled = state.Pcc1Enabled;
    fields.powerUnitKw = state.PowerUnitKW;
    for (int k = 0; k < state.SystemCount; ++k)
        state.SystemOrder[std::size_t(k)] = k + 1;
    return FormatProjectFile(state, fields, QDate(2026, 1, 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Harness& h = harness();
    GlobalState& state = *h.state;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte picks the file variant, which names the drive series of
    // blocks without one.
    state.PFileVariant = size > 0 && (data[0] & 1);

    const bool header = readBytes(h, bytes, ReadHeaderOnly);
    const QStringList headerMessages = h.sink.messages;
    const bool all = readBytes(h, bytes, ReadWithSystems);
    require(header == all && headerMessages == h.sink.messages);
    require(h.sink.messages.size() <= 1 && (all == h.sink.messages.isEmpty() || !all));
    if (!all && h.sink.messages.isEmpty())
        require(bytes.count("[SYSTEM ITEM END]") > kMaxSystems);
    checkHeader(state.HeaderImage);
    if (!all)
        return 0;
    checkSystems(state);

    // A block without a motor power reads as 0 HP, which the file cannot
    // hold again (0 is below the accepted 0.1): such files are not rewritten.
    for (int i = 1; i <= state.SystemCount; ++i) {
        if (state.SystemTable[std::size_t(i)].MHP < 0.1f)
            return 0;
    }
    const int systems = state.SystemCount;
    const QString notes = state.ProjectNotes;
    const QByteArray again = rewrite(state);
    require(readBytes(h, again, ReadWithSystems));
    require(state.SystemCount == systems && state.ProjectNotes == notes);
    checkSystems(state);
    return 0;
}
