/*
 * Checks how parameters are tied to form fields through tag numbers, and how values move between
 * fields and parameters. Each slot builds a fresh FormFixture and passes its ctx to the functions
 * under test. The fixture's sink collects messages, their kinds, beeps and whether the run was
 * terminated, and f.calls records follow-up calls such as RecalculateAll. set_fields copies in the
 * direction given by ValuesToFields or FieldsToValues. CheckRange and CheckRange2 clamp and
 * reformat a field's text without storing it, and ConnectRangeChecks runs those checks when a
 * field is left.
 */
#include "formfixture.h"
#include "workflow/keyfilters.h"

#include <QTest>

using namespace quillon;

// QTest runs each private slot as one test, and a slot ending in _data supplies the rows that the
// slot of the same name reads through QFETCH.
class TestParameterBinding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void binding();
    void bindingFaults();
    void untaggedField();
    void setFieldsShowsValues();
    void setFieldsOrder();
    void setFieldsStoresTexts_data();
    void setFieldsStoresTexts();
    void checkRange_data();
    void checkRange();
    void ratingFieldsFollowUp_data();
    void ratingFieldsFollowUp();
    void frequencyList();
    void keylock_data();
    void keylock();
};

// A fresh fixture binds without any message, and a field's tag is the index of its parameter: A112
// maps to 12, and A111 and A111D both map to 11, while A106D stays at 0.
void TestParameterBinding::binding()
{
    FormFixture f;
    QVERIFY(f.sink.messages.isEmpty());
    QCOMPARE(f.form.tag(Field::A101), 1);
    QCOMPARE(f.form.tag(Field::A112), 12);
    QCOMPARE(f.form.tag(Field::A114), 14);
    QCOMPARE(f.form.tag(Field::A120), 20);
    QCOMPARE(f.form.tag(Field::A111), 11);
    QCOMPARE(f.form.tag(Field::A111D), 11);
    QCOMPARE(f.form.tag(Field::A106D), 0);
}

void TestParameterBinding::bindingFaults()
{
    // With either link value, 0 or 21, parameter 21 of letter A and group 1 finds no field, so
    // binding reports the A1 tag as an error and terminates the run.
    for (const int link : {0, 21}) {
        FormFixture f;
        QVERIFY(DefineParameter(f.state.Parameters, f.sink, 21, 'A', '1', link, {}, {}, 1, 0, 2, 1, 0, 1));
        BindParameterFields(f.ctx);
        QCOMPARE(f.sink.messages, QStringList{QStringLiteral("TAG NUMBER A1 NOT FOUND!")});
        QCOMPARE(f.sink.kinds, QList<MessageKind>{MessageKind::Error});
        QVERIFY(f.sink.terminated);
    }
    // Another letter or group is left unbound.
    FormFixture f;
    // Letter B with a link of 99 that matches no field still produces no message at all.
    QVERIFY(DefineParameter(f.state.Parameters, f.sink, 21, 'B', '1', 99, {}, {}, 1, 0, 2, 1, 0, 1));
    BindParameterFields(f.ctx);
    QVERIFY(f.sink.messages.isEmpty());
}

void TestParameterBinding::untaggedField()
{
    FormFixture f;
    // With A105's tag cleared to 0, INITIALIZE_EDIT refuses the field in both directions, warns
    // and terminates.
    f.form.setTag(Field::A105, 0);
    for (const int mode : {int(ValuesToFields), int(FieldsToValues)}) {
        // The sink is cleared on each pass so each direction is checked for its own single
        // message.
        f.sink.clear();
        INITIALIZE_EDIT(f.ctx, Field::A105, mode);
        QCOMPARE(f.sink.messages, QStringList{QStringLiteral("LIST TAG NUMBER = 0")});
        QCOMPARE(f.sink.kinds, QList<MessageKind>{MessageKind::Warning});
        QVERIFY(f.sink.terminated);
    }
}

void TestParameterBinding::setFieldsShowsValues()
{
    FormFixture f;
    f.form.setEnabled(Field::A109, false);
    f.state.Parameters[Param::UtilityImpedancePct].value = 12345678.0f; // longer than a field
    // ValuesToFields writes each stored value with that field's number of decimals, e.g. 0.92 for
    // A112 and 5.75 for A107, and an oversized value is written in full rather than cut to the
    // field's width.
    set_fields(f.ctx, ValuesToFields);
    const QStringList expected = {"50000", "13800", "12345678.0", "10000", "1500", "575", "5.75",
                                  "10000", "25.0", "1",   "60",  "0.92", "0.0",
                                  "0.0",   "0",     "0.0",  "0.0",   "0",     "80.0"};
    // boundNumericFields returns the fields in the same order as expected, so index i pairs each
    // field with its text.
    const QStringList fields = boundNumericFields();
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(f.form.text(fields[i]), expected[i]);
    // A109 was disabled before the call and is enabled again afterwards.
    QVERIFY(f.form.isEnabled(Field::A109));
}

void TestParameterBinding::setFieldsOrder()
{
    FormFixture f;
    QStringList order;
    for (const QString& field : boundNumericFields())
        f.form.setChangeHandler(field, [&order, field] { order.append(field); });
    set_fields(f.ctx, ValuesToFields);
    QCOMPARE(order, (QStringList{"A101", "A102", "A103", "A104", "A105", "A106", "A107", "A108",
                                 "A109", "A110", "A111", "A112", "A114", "A115", "A116", "A117",
                                 "A118", "A119", "A120"}));
}

void TestParameterBinding::setFieldsStoresTexts_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    QTest::newRow("plain") << "A101" << "25000" << 25000.0f;
    QTest::newRow("decimals") << "A103" << "6.5" << 6.5f;
    QTest::newRow("out of range is stored unchecked") << "A103" << "45" << 45.0f;
    QTest::newRow("leading blanks") << "A120" << "  75" << 75.0f;
    QTest::newRow("empty keeps the value") << "A105" << "" << 1500.0f;
    QTest::newRow("not a number keeps the value") << "A112" << "0.9.1" << 0.92f;
    // Fifty nines, about 1e50, exceed the float maximum of about 3.4e38, so A116 keeps its 0.
    QTest::newRow("too large for a single keeps the value")
        << "A116" << QString(50, u'9') << 0.0f;
}

void TestParameterBinding::setFieldsStoresTexts()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(float, value);
    FormFixture f;
    // Every field is first filled from the current values, so FieldsToValues reads sensible text
    // from all fields other than the one under test.
    set_fields(f.ctx, ValuesToFields);
    f.form.setText(field, text);
    set_fields(f.ctx, FieldsToValues);
    QCOMPARE(f.state.Parameters[f.form.tag(field)].value, value);
    // Every other field stores what it shows.
    QCOMPARE(f.state.Parameters[Param::ServiceImpedancePct].value, 5.75f);
    // Only the A120 row changes the automatic load level, to 75. Every other row leaves it at 80.
    QCOMPARE(f.state.Parameters[Param::AutoLoadLevel].value, field == Field::A120 ? 75.0f : 80.0f);
}

// shown is the field text after CheckRange and beeps is the number of beeps. Text outside the
// range is clamped to the nearest limit with one beep, and text inside the range is reformatted
// without a beep. For example, 8.123 in A103 becomes 8.12, and 1499.5 in A105 rounds to 1500. An
// empty A101 counts as 0 and is raised to 50 with a beep, while an empty A114 already equals its
// minimum and gives no beep.
void TestParameterBinding::checkRange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");

    QTest::newRow("A103 zero") << "A103" << "0" << "0.01" << 1;
    QTest::newRow("A103 above maximum") << "A103" << "45" << "30.00" << 1;
    QTest::newRow("A103 in range") << "A103" << "8" << "8.00" << 0;
    QTest::newRow("A103 more decimals") << "A103" << "8.123" << "8.12" << 0;
    QTest::newRow("A103 minimum") << "A103" << "0.01" << "0.01" << 0;
    QTest::newRow("A105 above maximum") << "A105" << "100001" << "100000" << 1;
    QTest::newRow("A105 maximum") << "A105" << "100000" << "100000" << 0;
    QTest::newRow("A105 rounds to whole kVA") << "A105" << "1499.5" << "1500" << 0;
    QTest::newRow("A102 huge") << "A102" << QString(60, u'9') << "20000" << 1;
    QTest::newRow("A101 empty counts as 0") << "A101" << "" << "50" << 1;
    QTest::newRow("A114 empty is the minimum") << "A114" << "" << "0.0" << 0;
    QTest::newRow("A120 below minimum") << "A120" << "5" << "10.0" << 1;
    // A111 takes 66 down to its maximum of 65 with a beep.
    QTest::newRow("A111 hidden frequency") << "A111" << "66" << "65" << 1;
}

void TestParameterBinding::checkRange()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, beeps);
    FormFixture f;
    f.form.setText(field, text);
    // The value is read before the check so the test can show that CheckRange changes only the
    // text.
    const float before = f.state.Parameters[f.form.tag(field)].value;
    CheckRange(f.ctx, field);
    QCOMPARE(f.form.text(field), shown);
    QCOMPARE(f.sink.beeps, beeps);
    QVERIFY(f.sink.messages.isEmpty());
    QCOMPARE(f.state.Parameters[f.form.tag(field)].value, before); // stored later, by set_fields
    // Each check triggers exactly one RecalculateAll, whether or not it beeped.
    QCOMPARE(f.calls, QStringList{QStringLiteral("RecalculateAll")});
}

// Leaving A105 or A108 first recalculates. It then runs automatic loading when the checkbox is on,
// and updates the current system's data only when CurrentSystem is 1 or 2 while SystemCount is 2.
// For -1 or 3 nothing follows the recalculation, and A101 never has anything after the
// recalculation.
void TestParameterBinding::ratingFieldsFollowUp_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("autoLoad");
    QTest::addColumn<int>("currentSystem");
    QTest::addColumn<QStringList>("calls");

    const QString recalc = QStringLiteral("RecalculateAll");
    QTest::newRow("A105, loading on, system 2")
        << "A105" << true << 2
        << QStringList{recalc, "RunAutomaticLoading", "UpdateMainSystemData 2"};
    QTest::newRow("A108, loading off") << "A108" << false << 1
                                       << QStringList{recalc, "UpdateMainSystemData 1"};
    QTest::newRow("A105, no system selected") << "A105" << true << -1
                                              << QStringList{recalc, "RunAutomaticLoading"};
    QTest::newRow("A105, index beyond the systems") << "A105" << false << 3 << QStringList{recalc};
    QTest::newRow("A101 has no follow-up") << "A101" << true << 2 << QStringList{recalc};
}

void TestParameterBinding::ratingFieldsFollowUp()
{
    QFETCH(QString, field);
    QFETCH(bool, autoLoad);
    QFETCH(int, currentSystem);
    QFETCH(QStringList, calls);
    FormFixture f;
    // ConnectRangeChecks ties the checks to leaving a field, and leave() simulates that event.
    ConnectRangeChecks(f.ctx);
    f.form.setChecked(Field::cbMinUserTransformerLoad, autoLoad);
    f.state.SystemCount = 2;
    f.state.CurrentSystem = currentSystem;
    f.form.setVisible(field, true);
    f.form.setText(field, QStringLiteral("2000"));
    f.form.leave(field);
    QCOMPARE(f.calls, calls);
}

// A111D is a list of frequencies. Leaving it with 40 clamps the text to 45 with one beep, and
// CheckRange2 rounds 50.4 to the entry 50, which becomes the selection at index 1.
void TestParameterBinding::frequencyList()
{
    FormFixture f;
    ConnectRangeChecks(f.ctx);
    f.state.SystemCount = 1;
    f.state.CurrentSystem = 1;
    f.form.setText(Field::A111D, QStringLiteral("40"));
    f.form.leave(Field::A111D);
    QCOMPARE(f.form.text(Field::A111D), QStringLiteral("45"));
    QCOMPARE(f.sink.beeps, 1);
    QCOMPARE(f.calls, QStringList{QStringLiteral("RecalculateAll")});
    f.form.setText(Field::A111D, QStringLiteral("50.4"));
    CheckRange2(f.ctx, Field::A111D);
    QCOMPARE(f.form.text(Field::A111D), QStringLiteral("50"));
    QCOMPARE(f.form.selectedIndex(Field::A111D), 1);
}

// KEYLOCK passes ASCII digits, the dot and backspace (0x08). It rejects the other keys listed
// here, including signs, the comma, the exponent letter, the blank, delete and a digit from
// another script (U+0663).
void TestParameterBinding::keylock_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("passes");
    QTest::newRow("0") << QChar(u'0') << true;
    QTest::newRow("9") << QChar(u'9') << true;
    QTest::newRow("dot") << QChar(u'.') << true;
    QTest::newRow("backspace") << QChar(0x08) << true;
    QTest::newRow("comma") << QChar(u',') << false;
    QTest::newRow("minus") << QChar(u'-') << false;
    QTest::newRow("plus") << QChar(u'+') << false;
    QTest::newRow("e") << QChar(u'e') << false;
    QTest::newRow("blank") << QChar(u' ') << false;
    QTest::newRow("arabic-indic digit") << QChar(0x0663) << false;
    QTest::newRow("delete") << QChar(0x7f) << false;
}

void TestParameterBinding::keylock()
{
    QFETCH(QChar, key);
    QFETCH(bool, passes);
    QCOMPARE(KEYLOCK(key), passes);
}

QTEST_GUILESS_MAIN(TestParameterBinding)
#include "tst_parameterbinding.moc"
