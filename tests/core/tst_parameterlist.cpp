/*
 * Tests ParameterList definition: the built-in table, the checks DefineParameter makes on each
 * definition, the capacity limit, the decimal helpers and PreExistingSystemGiven. Errors reach a
 * RecordingMessageSink, which collects the message texts and notes termination, so each test reads
 * the sink after the calls. Entries are indexed from 1.
 */
#include "core/parameterlist.h"

#include <QTest>

using namespace quillon;

class TestParameterList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table();
    void definitionChecks_data();
    void definitionChecks();
    void capacity();
    void decimals();
    void preExistingSystem_data();
    void preExistingSystem();
};

void TestParameterList::table()
{
    ParameterList list;
    RecordingMessageSink sink;
    // With 75 as the argument the table defines 20 entries, and that argument becomes the value of
    // entry 20.
    DefineParameterTable(list, sink, 75);
    QVERIFY(sink.messages.isEmpty());
    QCOMPARE(list.definedCount, 20);
    QCOMPARE(list.ParameterCount, 20);
    QCOMPARE(list[3].minimum, 0.01f);
    QCOMPARE(list[3].value, 8.0f);
    QCOMPARE(list[7].value, 5.75f);
    QCOMPARE(list[12].value, 0.92f);
    QCOMPARE(list[20].value, 75.0f);
    QCOMPARE(list[20].linkNumber, quint16(20));

    // Defined once per run.
    list[1].value = 1234;
    // The second call changes nothing: the count stays 20, entry 1 keeps its edited value, and 80
    // is ignored.
    DefineParameterTable(list, sink, 80);
    QCOMPARE(list.definedCount, 20);
    QCOMPARE(list[1].value, 1234.0f);
}

void TestParameterList::definitionChecks_data()
{
    QTest::addColumn<double>("def");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("res");
    QTest::addColumn<int>("editType");
    QTest::addColumn<QString>("message");

    // Each row breaks one rule and expects exactly one message naming list number 7; the last row
    // is valid, with the default equal to the maximum.
    QTest::newRow("min equals max") << 1.0 << 5.0 << 5.0 << 1.0 << 0 << "PARAMETER LIST ERROR MIN>=MAX LIST NO. :7";
    QTest::newRow("zero resolution") << 1.0 << 0.0 << 5.0 << 0.0 << 0 << "RANGE STEP LIST ERROR LIST NO. :7";
    QTest::newRow("resolution below 1") << 1.0 << 0.0 << 5.0 << 0.5 << 0 << "RANGE STEP LIST ERROR LIST < 1 NO. :7";
    QTest::newRow("default above range") << 6.0 << 0.0 << 5.0 << 1.0 << 0 << "DEFAULT VALUE VF not in Range LIST NO :7";
    QTest::newRow("edit type 3") << 1.0 << 0.0 << 5.0 << 1.0 << 3 << "EDIT TYPE is not 0/1 LIST NO :7";
    QTest::newRow("valid, both ends inclusive") << 5.0 << 0.0 << 5.0 << 1.0 << 2 << "";
}

void TestParameterList::definitionChecks()
{
    QFETCH(double, def);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, res);
    QFETCH(int, editType);
    QFETCH(QString, message);

    ParameterList list;
    RecordingMessageSink sink;
    const bool ok = DefineParameter(list, sink, 7, 'A', '1', 7, {}, {}, def, min, max, res, editType, 1);
    // A failed definition returns false, terminates the sink and leaves definedCount at 0; a valid
    // one adds one entry and no message.
    QCOMPARE(ok, message.isEmpty());
    QCOMPARE(sink.terminated, !message.isEmpty());
    QCOMPARE(sink.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(list.definedCount, ok ? 1 : 0);
}

void TestParameterList::capacity()
{
    ParameterList list;
    RecordingMessageSink sink;
    // 300 definitions succeed and the 301st fails with the capacity message and termination.
    for (int n = 1; n <= 300; ++n)
        QVERIFY(DefineParameter(list, sink, n, 'B', '2', n, {}, {}, 1, 0, 2, 1, 0, 1));
    QVERIFY(!DefineParameter(list, sink, 301, 'B', '2', 301, {}, {}, 1, 0, 2, 1, 0, 1));
    QCOMPARE(sink.messages, QStringList{QStringLiteral("Maximum number of parameters exceeded !")});
    QVERIFY(sink.terminated);
}

void TestParameterList::decimals()
{
    // These pairs fix the decimals for each resolution; the two helpers agree at 100 and 10000 but
    // differ at 50, 2 against 0.
    QCOMPARE(fieldDecimals(1), 0);
    QCOMPARE(fieldDecimals(10), 1);
    QCOMPARE(fieldDecimals(50), 2);
    QCOMPARE(fieldDecimals(100), 2);
    QCOMPARE(fieldDecimals(10000), 4);
    QCOMPARE(rangeCheckDecimals(100), 2);
    QCOMPARE(rangeCheckDecimals(50), 0);
    QCOMPARE(rangeCheckDecimals(10000), 4);
}

void TestParameterList::preExistingSystem_data()
{
    QTest::addColumn<float>("vthd");
    QTest::addColumn<float>("ithd");
    QTest::addColumn<float>("rms");
    QTest::addColumn<bool>("given");
    QTest::newRow("all zero") << 0.0f << 0.0f << 0.0f << false;
    // A pre-existing system counts as given only if a value rounds, half to even, to nonzero: 0.5
    // and 0.4 give 0, while 0.6 gives 1 and 1.5 gives 2.
    QTest::newRow("half rounds to even zero") << 0.5f << 0.4f << 0.0f << false;
    QTest::newRow("current THD 0.6") << 0.0f << 0.6f << 0.0f << true;
    QTest::newRow("RMS current 1.5") << 0.0f << 0.0f << 1.5f << true;
}

void TestParameterList::preExistingSystem()
{
    QFETCH(float, vthd);
    QFETCH(float, ithd);
    QFETCH(float, rms);
    QFETCH(bool, given);
    ParameterList list;
    RecordingMessageSink sink;
    DefineParameterTable(list, sink, 80);
    list[Param::PreExistingVthd].value = vthd;
    list[Param::PreExistingIthd].value = ithd;
    list[Param::PreExistingRmsCurrent].value = rms;
    QCOMPARE(PreExistingSystemGiven(list), given);
}

QTEST_APPLESS_MAIN(TestParameterList)
#include "tst_parameterlist.moc"
