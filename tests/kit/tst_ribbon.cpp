// Ribbon items added at run time and found by name: buttons, sub-menus,
// check items, radio groups and edit items.
#include "widgets/ribbon.h"
#include "widgets/ribbonbar.h"
#include "widgets/ribbonpage.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

class TstRibbon : public QObject
{
    Q_OBJECT

private slots:
    void itemsFoundByName()
    {
        ui::Ribbon ribbon;
        ui::RibbonPage *page = ribbon.addPage(QStringLiteral("   Általános  "));
        ui::RibbonBar *bar = page->addBar(QStringLiteral("Keresés"));
        // The action is parented to the ribbon, which owns it. Its object name is the name
        // findItem looks up.
        auto *export_ = new QAction(QStringLiteral("Exportál"), &ribbon);
        export_->setObjectName(QStringLiteral("BarExportal"));
        bar->addButton(export_);
        // The sub-menu takes a name, then a caption. Its actions are found by their own object
        // names, like the one added next.
        QMenu *menu = bar->addSubMenu(QStringLiteral("BarSegitseg"), QStringLiteral(" ? "));
        menu->addAction(QStringLiteral("Keresés különböző oszlopokra"))->setObjectName(QStringLiteral("BarKeresesOszlopokra"));
        QCheckBox *fast = bar->addCheck(QStringLiteral("GyorsUzemmod"), QStringLiteral("Gyors üzemmód (Ctrl+G)"));
        bar->addWidget(QStringLiteral("KeresoMezo"), new QLineEdit, QStringLiteral("Keresés"));
        bar->addWidget(QStringLiteral("AblakSzelesseg"), new QSpinBox);
        // Each radio item pairs a caption with a value. Ids follow the list order, so "Szűrés" is
        // 1 and "Direkt keresés" is 2.
        QButtonGroup *kind = bar->addRadioGroup(QStringLiteral("KeresesTipus"),
            {{QStringLiteral("Keresés"), QStringLiteral("K")}, {QStringLiteral("Szűrés"), QStringLiteral("S")},
             {QStringLiteral("Direkt keresés"), QStringLiteral("D")}});
        ribbon.show();

        // A bar is found by the caption it was added with.
        QCOMPARE(ribbon.bar(QStringLiteral("Keresés")), bar);
        QCOMPARE(ribbon.findItem(QStringLiteral("BarExportal")), export_);
        QVERIFY(ribbon.findItem(QStringLiteral("BarKeresesOszlopokra")));
        QCOMPARE(ribbon.findWidget(QStringLiteral("GyorsUzemmod")), fast);
        QVERIFY(qobject_cast<QLineEdit *>(ribbon.findWidget(QStringLiteral("KeresoMezo"))));
        QVERIFY(qobject_cast<QSpinBox *>(ribbon.findWidget(QStringLiteral("AblakSzelesseg"))));
        // An unknown name gives null rather than failing.
        QVERIFY(!ribbon.findWidget(QStringLiteral("NincsIlyen")));

        // the radio group starts on its first item and gives values back
        QCOMPARE(bar->radioValue(QStringLiteral("KeresesTipus")), QStringLiteral("K"));
        // The spy checks that a click on id 1 emits idClicked exactly once.
        QSignalSpy spy(kind, &QButtonGroup::idClicked);
        QTest::mouseClick(kind->button(1), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(bar->radioValue(QStringLiteral("KeresesTipus")), QStringLiteral("S"));
        // setRadioValue checks the button whose value is "D", id 2. A value not in the group
        // returns false.
        QVERIFY(bar->setRadioValue(QStringLiteral("KeresesTipus"), QStringLiteral("D")));
        QCOMPARE(kind->checkedId(), 2);
        QVERIFY(!bar->setRadioValue(QStringLiteral("KeresesTipus"), QStringLiteral("X")));

        // The check item toggles when clicked, like an ordinary check box.
        QTest::mouseClick(fast, Qt::LeftButton);
        QVERIFY(fast->isChecked());
    }
};

QTEST_MAIN(TstRibbon)
#include "tst_ribbon.moc"
