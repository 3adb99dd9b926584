/*
 * Checks FormModel's control behaviour through its public calls. Changes made from code
 * (setChecked, setText, setSelectedIndex) are told apart from user actions (click, choose). Radio
 * buttons in one group uncheck each other. Typed keys are filtered per field, and disabled or
 * hidden controls ignore input. Handlers are lambdas that write to local counters or lists, so
 * each assertion reads how often, and in which order, they ran. The last three cases fill the
 * model through AddInputControls and address fields by name or Field constant.
 */
#include "workflow/formmodel.h"
#include "workflow/inputform.h"

#include <QSignalSpy>
#include <QTest>

using namespace quillon;

class TestFormModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkBoxFromCodeRunsItsClick();
    void radioButtonsExcludeEachOther();
    void listSelectedFromCodeRunsNothing();
    void typing_data();
    void typing();
    void disabledControlTakesNoInput();
    void inputControls();
};

// The first setChecked(true) flips false to true and runs the handler, which records true. The
// repeated call changes nothing. click toggles the box to false and records false, and the last
// setChecked flips it back and records true. changed fires once per flip, three times, with the
// control's name as its first argument.
void TestFormModel::checkBoxFromCodeRunsItsClick()
{
    FormModel form;
    form.addCheck(QStringLiteral("box"));
    QList<bool> seen;
    form.setClickHandler(QStringLiteral("box"), [&] { seen.append(form.isChecked(QStringLiteral("box"))); });
    QSignalSpy changed(&form, &FormModel::changed);

    form.setChecked(QStringLiteral("box"), true);
    form.setChecked(QStringLiteral("box"), true); // no change: no click
    form.click(QStringLiteral("box"));            // the user's click toggles
    form.setChecked(QStringLiteral("box"), true);
    QCOMPARE(seen, (QList<bool>{true, false, true}));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.front().front().toString(), QStringLiteral("box"));
}

// r1 to r3 share group "g" while "other" is alone in "h", so checking r1 must leave other checked.
// The list shows that setChecked(true) on an unchecked radio runs its handler as a click does. It
// also shows that clicking r2 unchecks r1 without running r1's handler.
void TestFormModel::radioButtonsExcludeEachOther()
{
    FormModel form;
    for (const char* name : {"r1", "r2", "r3"})
        form.addRadio(QString::fromLatin1(name), QStringLiteral("g"));
    form.addRadio(QStringLiteral("other"), QStringLiteral("h"));
    QStringList clicks;
    for (const char* name : {"r1", "r2", "r3", "other"}) {
        const QString n = QString::fromLatin1(name);
        // n is captured by value so each handler keeps its own name after the loop variable is
        // gone.
        form.setClickHandler(n, [&clicks, n] { clicks.append(n); });
    }
    form.setChecked(QStringLiteral("other"), true);
    form.setChecked(QStringLiteral("r1"), true);
    form.click(QStringLiteral("r2"));
    form.click(QStringLiteral("r2"));               // already checked: nothing
    form.setChecked(QStringLiteral("r2"), false);  // unchecking runs nothing
    QCOMPARE(clicks, (QStringList{"other", "r1", "r2"}));
    QVERIFY(!form.isChecked(QStringLiteral("r1")));
    QVERIFY(form.isChecked(QStringLiteral("other")));
}

// A fixed list accepts only text equal to one of its entries; any other text clears it to index -1
// and empty text. An editable list keeps any text and selects the matching entry, so "50" in
// {"60","50"} gives index 1. None of these calls counts as a change; only choose does.
void TestFormModel::listSelectedFromCodeRunsNothing()
{
    FormModel form;
    form.addList(QStringLiteral("fixed"), {"a", "b"}, false);
    form.addList(QStringLiteral("open"), {"60", "50"}, true);
    int changes = 0;
    form.setChangeHandler(QStringLiteral("fixed"), [&] { ++changes; });
    form.setChangeHandler(QStringLiteral("open"), [&] { ++changes; });

    form.setSelectedIndex(QStringLiteral("fixed"), 1);
    QCOMPARE(form.text(QStringLiteral("fixed")), QStringLiteral("b"));
    form.setText(QStringLiteral("fixed"), QStringLiteral("z")); // not an entry: nothing selected
    QCOMPARE(form.selectedIndex(QStringLiteral("fixed")), -1);
    QCOMPARE(form.text(QStringLiteral("fixed")), QString());
    form.setText(QStringLiteral("open"), QStringLiteral("62")); // an editable list keeps its text
    QCOMPARE(form.text(QStringLiteral("open")), QStringLiteral("62"));
    QCOMPARE(form.selectedIndex(QStringLiteral("open")), -1);
    form.setText(QStringLiteral("open"), QStringLiteral("50"));
    QCOMPARE(form.selectedIndex(QStringLiteral("open")), 1);
    QCOMPARE(changes, 0);

    form.choose(QStringLiteral("fixed"), 0); // the user's choice runs the change handler
    QCOMPARE(changes, 1);
    QCOMPARE(form.text(QStringLiteral("fixed")), QStringLiteral("a"));
}

// Each row types keys into a field and expects the filtered text. Trace for "120\b\b5": 1, 2 and 0
// are typed, two backspaces leave "1", then 5 gives "15". A backspace on an empty field does
// nothing.
void TestFormModel::typing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("numeric field keeps digits and dot") << "A103" << "8,5a.-1" << "85.1";
    QTest::newRow("backspace") << "A101" << "120\b\b5" << "15";
    QTest::newRow("backspace on empty") << "A101" << "\b7" << "7";
    QTest::newRow("text field drops markers") << "ProjectName" << "[Mill]=A" << "MillA";
    QTest::newRow("state stops at two") << "StateFor" << "WAX" << "WA";
    QTest::newRow("zip takes digits") << "ZipFor" << "12a345678" << "12345";
}

void TestFormModel::typing()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    FormModel form;
    AddInputControls(form);
    int changes = 0;
    // The check only needs the handler to have run at least once, leaving the number of calls per
    // key open.
    form.setChangeHandler(field, [&] { ++changes; });
    form.typeText(field, keys);
    QCOMPARE(form.text(field), text);
    QVERIFY(changes > 0);
}

// Every handler bumps the same counter, so calls == 0 shows that the click, the typing and leave
// on disabled fields, and typing into A104, all ran nothing.
void TestFormModel::disabledControlTakesNoInput()
{
    FormModel form;
    AddInputControls(form);
    int calls = 0;
    form.setClickHandler(Field::PCC1_ENABLE, [&] { ++calls; });
    form.setExitHandler(Field::A101, [&] { ++calls; });
    form.setEnabled(Field::PCC1_ENABLE, false);
    form.setEnabled(Field::A101, false);
    form.click(Field::PCC1_ENABLE);
    form.typeText(Field::A101, QStringLiteral("5"));
    form.leave(Field::A101);
    form.typeText(Field::A104, QStringLiteral("5")); // hidden in kVA mode
    QCOMPARE(calls, 0);
    QVERIFY(!form.isChecked(Field::PCC1_ENABLE));
    QCOMPARE(form.text(Field::A101), QString());
    QCOMPARE(form.text(Field::A104), QString());
}

// Pins the setup made by AddInputControls: 19 bound numeric fields, no A113 control, and A111D as
// a two-entry list showing "60". It also covers the default A106D text, the first KVA_ISC entry
// selected, which fields start hidden, and two text length limits.
void TestFormModel::inputControls()
{
    FormModel form;
    AddInputControls(form);
    QCOMPARE(boundNumericFields().size(), 19);
    QVERIFY(!form.contains(QStringLiteral("A113")));
    QCOMPARE(form.items(Field::A111D), (QStringList{"60", "50"}));
    QCOMPARE(form.text(Field::A111D), QStringLiteral("60"));
    QCOMPARE(form.text(Field::A106D), QStringLiteral("480"));
    QCOMPARE(form.selectedIndex(Field::KVA_ISC), 0);
    QCOMPARE(form.items(Field::KVA_ISC).last(), QStringLiteral("Vsec, Impedance (%Z) and Isc"));
    QVERIFY(!form.isVisible(Field::A106));
    QVERIFY(!form.isVisible(Field::A111));
    QVERIFY(form.isVisible(Field::A101));
    QCOMPARE(form.control(Field::ProjectName).maxLength, 45);
    QCOMPARE(form.control(Field::Titlefor).maxLength, 25);
}

QTEST_GUILESS_MAIN(TestFormModel)
#include "tst_formmodel.moc"
