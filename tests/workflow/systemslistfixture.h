#pragma once

#include "calc/aggregates.h"
#include "calc/autoload.h"
#include "formfixture.h"
#include "workflow/addsystemview.h"
#include "workflow/interaction.h"
#include "workflow/nvotreecontrol.h"
#include "workflow/recalculation.h"
#include "workflow/systemname.h"
#include "workflow/systemslist.h"
#include "workflow/systemslistcontrols.h"
#include "workflow/systemstreelayout.h"

#include <QSet>
#include <QStandardItem>
#include <QTest>

namespace quillon {

namespace L = SystemsListField;
namespace F = AddSystemField;

// The input form with the Add System view and the systems list over an
// empty drive database (no lookup runs, so any configuration can be added),
// the supply fields at their defaults and an automatic-load check box whose
// click handling runs the page-change maintenance as the supply page does.
struct ListFixture : FormFixture
{
    ListFixture()
    {
        AddSystemViewControls(form, false);
        AddSystemsListControls(form);
        set_fields(ctx, ValuesToFields);
        form.setClickHandler(Field::cbMinUserTransformerLoad, [this] {
            state.AutoLoadEnabled = form.isChecked(Field::cbMinUserTransformerLoad);
            ++autoLoadClicks;
            AutoLoadPageChange(state, ReadCalcInputs(ctx), ui, list);
        });
        list.hooks().ActivatePage = [this](int page) { activePage = page; };
        list.hooks().PageControl1Change = [this] { ++pageChanges; };
        list.connect();
        list.RebuildSystemsTree();
    }

    // Adds a system through the "Add System" button and the view.
    // `radio` is the configuration's radio button; its series is chosen first.
    void addSystem(const QString& name, const QString& radio = F::LINEARLOAD,
                   const QString& powerText = QStringLiteral("10"),
                   const QString& countText = QStringLiteral("1"))
    {
        form.click(L::Add);
        int series = 0;
        if (radio == F::PULSE06 || radio == F::PULSE12 || radio == F::PULSE18)
            series = 1;
        else if (radio == F::rbMatrixSystem)
            series = 5;
        form.choose(F::cbDriveSeries, series);
        form.click(radio);
        form.setText(F::SystemIndentification, name);
        form.setText(Field::A109, powerText);
        form.setText(Field::A110, countText);
        form.setText(Field::A112, QStringLiteral("0.90"));
        form.click(L::bibAddSystem);
    }

    void addLinearSystems(int count)
    {
        for (int i = 1; i <= count; ++i)
            addSystem(QStringLiteral("S%1").arg(i));
    }

    // The system nodes in tree order.
    QList<TNvoTreeNode> treeNodes()
    {
        QList<TNvoTreeNode> nodes;
        bool found = false;
        for (TNvoTreeNode node = list.tree().GetFirst(found); found;
             node = list.tree().GetNext(found))
            nodes.append(node);
        return nodes;
    }

    // The system index of every system node in tree order.
    QList<int> treeOrder()
    {
        QList<int> order;
        for (const TNvoTreeNode& node : treeNodes())
            order.append(node.Data.toInt());
        return order;
    }

    QStringList categoryTitles(int category)
    {
        QStringList titles;
        const QStandardItem* node = list.tree().CategoryNode(category);
        for (int row = 0; node && row < node->rowCount(); ++row)
            titles.append(node->child(row)->text());
        return titles;
    }

    QStringList names()
    {
        QStringList result;
        for (int i = 1; i <= state.SystemCount; ++i)
            result.append(state.SystemTable[std::size_t(i)].APP);
        return result;
    }

    // Selects the tree node of system `index` as a click does.
    void clickSystem(int index)
    {
        bool found = false;
        list.tree().FindFirst(SystemNodeData(index), found);
        QVERIFY(found);
        treeControl.setSelectedNode(list.tree().CurrentChild());
        list.TreeClick();
    }

    void clickNode(QStandardItem* node)
    {
        treeControl.setSelectedNode(node);
        list.TreeClick();
    }

    QStandardItem* rootNode() const { return treeControl.model()->item(0); }

    // What every list operation keeps: a compact table, one tree node per
    // system (each titled by its system), the counter, SystemOrder in tree
    // order, and the automatic load system valid or none.
    void checkConsistent()
    {
        const int count = state.SystemCount;
        QVERIFY(count >= 0 && count <= kMaxSystems);
        const QList<TNvoTreeNode> nodes = treeNodes();
        QList<int> order;
        for (const TNvoTreeNode& node : nodes) {
            const int index = node.Data.toInt();
            QVERIFY(index >= 1 && index <= count);
            QCOMPARE(node.Category, GetSystemCategory(state.SystemTable[std::size_t(index)].ATP));
            QVERIFY(node.Title.startsWith(SystemDisplayName(state, index)));
            order.append(index);
        }
        QCOMPARE(order.size(), count);
        QCOMPARE(QSet<int>(order.begin(), order.end()).size(), count);
        for (int k = 0; k < kMaxSystems; ++k)
            QCOMPARE(state.SystemOrder[std::size_t(k)], k < count ? order[k] : 0);
        QCOMPARE(form.text(L::lblStep3NumberOfSystemsValue), QString::number(count));
        // The automatic load system index still names that system.
        QVERIFY(state.AutoLoadSystem == 0 ||
                (state.AutoLoadSystem >= 1 && state.AutoLoadSystem <= count &&
                 state.SystemTable[std::size_t(state.AutoLoadSystem)].AutoLoad == 1));
        QVERIFY(state.CurrentSystem >= -1 && state.CurrentSystem <= count);
        QCOMPARE(list.tree().CategoryCount(), count > 0 ? kSystemTreeCategoryCount : 1);
    }

    NvoTreeControl treeControl;
    ScriptedInteraction ui;
    SystemsList list{ctx, treeControl, ui};
    int autoLoadClicks = 0;
    int activePage = -1;
    int pageChanges = 0;
};

} // namespace quillon
