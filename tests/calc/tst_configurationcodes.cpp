/*
 * Tests the pure mappings behind the system configuration page. Application types 0 to 13 map to
 * their display text, with an optional choke suffix, and out-of-range types map to "N/A". The
 * motor power maps to the estimated efficiency text. A type converts to the radio and combo
 * indices of the controls and back again. A series list item converts to its stored series code
 * and back. Data-driven slots feed rows to each function.
 */
#include "calc/configurationcodes.h"
#include "calc/systemtype.h"

#include <QTest>

using namespace quillon;

// ConfigurationRadio is used as a test data column, so Qt's metatype system must know it.
Q_DECLARE_METATYPE(quillon::ConfigurationRadio)

class TestConfigurationCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemTypeText_data();
    void systemTypeText();
    void estimateEfficiency_data();
    void estimateEfficiency();
    void applicationTypeRoundTrip();
    void applicationTypeFromControls_data();
    void applicationTypeFromControls();
    void unknownTypeKeepsRadio();
    void seriesCodes_data();
    void seriesCodes();
    void seriesCodeOutsideList();
};

void TestConfigurationCodes::systemTypeText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("choke");
    QTest::addColumn<QString>("text");

    const QString suffix = QStringLiteral(" (Int. DC-Link Choke)");
    // suffixPossible marks the types that get the choke suffix when the flag is set. Types whose
    // name already names a DC-link choke never get it, and neither do linear, matrix or unknown
    // types.
    const struct
    {
        int type;
        const char* text;
        bool suffixPossible;
    } rows[] = {
        {0, "Linear System", false},
        {1, "6 Pulse System", true},
        {2, "6 Pulse System with 3% DC-Link Choke", false},
        {3, "6 Pulse System with 5% DC-Link Choke", false},
        {4, "6 Pulse System with 3% AC-Line Reactor", true},
        {5, "6 Pulse System with 3% DC-Link Choke and 3% AC-Line Reactor", false},
        {6, "6 Pulse System with 5% DC-Link Choke and 3% AC-Line Reactor", false},
        {7, "6 Pulse System with 5% AC-Line Reactor", true},
        {8, "6 Pulse System with 3% DC-Link Choke and 5% AC-Line Reactor", false},
        {9, "6 Pulse System with 5% DC-Link Choke and 5% AC-Line Reactor", false},
        {10, "12 Pulse System with 3% AC-Line Reactor", true},
        {11, "18 Pulse System", true},
        {12, "12 Pulse System", true},
        {13, "Matrix System", false},
        {-1, "N/A", false},
        {14, "N/A", false},
    };
    // Each type gives two rows, one without the choke flag and one with it; where no suffix
    // applies, the text is the same in both.
    for (const auto& row : rows) {
        const QString text = QString::fromLatin1(row.text);
        QTest::addRow("type %d", row.type) << row.type << false << text;
        QTest::addRow("type %d with choke", row.type)
            << row.type << true << (row.suffixPossible ? text + suffix : text);
    }
}

void TestConfigurationCodes::systemTypeText()
{
    QFETCH(int, type);
    QFETCH(bool, choke);
    QFETCH(QString, text);
    QCOMPARE(SystemTypeText(type, choke), text);
}

void TestConfigurationCodes::estimateEfficiency_data()
{
    QTest::addColumn<bool>("linear");
    QTest::addColumn<double>("motorHp");
    QTest::addColumn<QString>("text");

    QTest::newRow("linear load: power factor") << true << 100.0 << "0.88";
    QTest::newRow("linear load, no power") << true << 0.0 << "0.88";
    // Drives step up in efficiency by power: exactly 5 HP still gets 0.88, and 5.01 HP already
    // gets 0.92.
    QTest::newRow("5 HP") << false << 5.0 << "0.88";
    QTest::newRow("5.01 HP") << false << 5.01 << "0.92";
    QTest::newRow("40 HP") << false << 40.0 << "0.94";
    // The estimate of 0.945 is shown with two decimals and reads 0.95.
    QTest::newRow("100 HP: 0.945 rounds up") << false << 100.0 << "0.95";
    QTest::newRow("200 HP") << false << 200.0 << "0.95";
    QTest::newRow("250 HP") << false << 250.0 << "0.96";
}

void TestConfigurationCodes::estimateEfficiency()
{
    QFETCH(bool, linear);
    QFETCH(double, motorHp);
    QFETCH(QString, text);
    QCOMPARE(EstimateEfficiency(linear, motorHp), text);
}

void TestConfigurationCodes::applicationTypeRoundTrip()
{
    // Every type shows as controls that read back as the same type, whatever
    // the controls showed before.
    const ConfigurationControls before{ConfigurationRadio::Pulse12, 2, 2, 1};
    for (int type = 0; type <= 13; ++type) {
        const ConfigurationControls controls = Set_Application_Type(before, type);
        QCOMPARE(GetApplicationType(controls), type);
    }
    // Type 8 gives DC index 1 (3 %) and AC index 2 (5 %), the same pair the reverse mapping reads
    // as 8.
    QCOMPARE(Set_Application_Type(before, 8),
             (ConfigurationControls{ConfigurationRadio::Pulse06, 1, 2, 0}));
    QCOMPARE(Set_Application_Type(before, 12),
             (ConfigurationControls{ConfigurationRadio::Pulse12, 0, 0, 0}));
    QCOMPARE(Set_Application_Type(before, 11),
             (ConfigurationControls{ConfigurationRadio::Pulse18, 0, 0, 0}));
}

void TestConfigurationCodes::applicationTypeFromControls_data()
{
    QTest::addColumn<ConfigurationRadio>("radio");
    QTest::addColumn<int>("dcLink");
    QTest::addColumn<int>("acLink");
    QTest::addColumn<int>("acLink12");
    QTest::addColumn<int>("type");

    QTest::newRow("linear") << ConfigurationRadio::LinearLoad << 2 << 2 << 1 << 0;
    QTest::newRow("6 pulse, DC 5 %, AC 3 %") << ConfigurationRadio::Pulse06 << 2 << 1 << 0 << 6;
    QTest::newRow("6 pulse, DC 3 %, AC 5 %") << ConfigurationRadio::Pulse06 << 1 << 2 << 0 << 8;
    // A missing DC item (-1) or an AC index of 3 both fall back to type 1, plain 6 pulse.
    QTest::newRow("6 pulse, no DC item") << ConfigurationRadio::Pulse06 << -1 << 2 << 0 << 1;
    QTest::newRow("6 pulse, AC index 3") << ConfigurationRadio::Pulse06 << 1 << 3 << 0 << 1;
    // Only the 12-pulse reactor index counts here: 1 gives type 10 and 0 gives type 12.
    QTest::newRow("12 pulse, 3 %") << ConfigurationRadio::Pulse12 << 0 << 0 << 1 << 10;
    QTest::newRow("12 pulse, no reactor") << ConfigurationRadio::Pulse12 << 0 << 0 << 0 << 12;
    QTest::newRow("18 pulse") << ConfigurationRadio::Pulse18 << 1 << 1 << 1 << 11;
    QTest::newRow("matrix") << ConfigurationRadio::Matrix << 1 << 1 << 1 << 13;
    // With no radio checked the type is 0, the same as a linear load.
    QTest::newRow("none checked") << ConfigurationRadio::None << 1 << 1 << 1 << 0;
}

void TestConfigurationCodes::applicationTypeFromControls()
{
    QFETCH(ConfigurationRadio, radio);
    QFETCH(int, dcLink);
    QFETCH(int, acLink);
    QFETCH(int, acLink12);
    QFETCH(int, type);
    QCOMPARE(GetApplicationType(ConfigurationControls{radio, dcLink, acLink, acLink12}), type);
}

void TestConfigurationCodes::unknownTypeKeepsRadio()
{
    // Types outside 0 to 13 keep whatever radio was checked but reset all three indices to 0.
    const ConfigurationControls before{ConfigurationRadio::Matrix, 2, 1, 1};
    const ConfigurationControls after{ConfigurationRadio::Matrix, 0, 0, 0};
    QCOMPARE(Set_Application_Type(before, 14), after);
    QCOMPARE(Set_Application_Type(before, -1), after);
}

void TestConfigurationCodes::seriesCodes_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");

    QTest::newRow("Linear Load") << 0 << "Linear Load" << 0;
    QTest::newRow("Dunmar") << 1 << "Dunmar" << 4;
    QTest::newRow("Holvek") << 2 << "Holvek" << 5;
    QTest::newRow("Talven") << 3 << "Talven" << 1;
    QTest::newRow("Morvik") << 4 << "Morvik" << 2;
    QTest::newRow("Serrin") << 5 << "Serrin" << 3;
}

void TestConfigurationCodes::seriesCodes()
{
    QFETCH(int, item);
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(DriveSeriesItems().at(item), text);
    // The list order differs from the stored codes (item 1 is code 4, item 3 is code 1), and
    // SeriestoVFDSystem undoes GetSeriesCode for every item.
    QCOMPARE(GetSeriesCode(item), code);
    QCOMPARE(SeriestoVFDSystem(code), std::optional<int>(item));
}

void TestConfigurationCodes::seriesCodeOutsideList()
{
    // Items outside the list give code 0, the same as a linear load, while unknown codes give no
    // item at all.
    QCOMPARE(GetSeriesCode(-1), 0);
    QCOMPARE(GetSeriesCode(6), 0);
    QCOMPARE(SeriestoVFDSystem(6), std::nullopt);
    QCOMPARE(SeriestoVFDSystem(-1), std::nullopt);
}

// A core application without a GUI is enough for these checks.
QTEST_GUILESS_MAIN(TestConfigurationCodes)
#include "tst_configurationcodes.moc"
