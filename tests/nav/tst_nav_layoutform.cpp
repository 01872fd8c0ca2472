// The run-time layout area: groups and items found by name, nesting,
// direction and border, captions, refusing unknown groups and used names,
// and growing with its content.
#include "widgets/layoutform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using ui::LayoutForm;

class TstNavLayoutForm : public QObject
{
    Q_OBJECT

private slots:
    void findsGroupsAndControlsByName()
    {
        // The second constructor argument names the root group; the test later finds the form
        // itself under that name and sees it first in groupNames().
        LayoutForm form(nullptr, QStringLiteral("LayoutControlGroupRugalmasTerulet"));
        // An empty parent means the root group. With the fourth argument true, g1 becomes a
        // QGroupBox titled with its caption, and groupHasBorder() reports it. belso passes false
        // and becomes a plain widget.
        form.addGroup(QStringLiteral("g1"), QStringLiteral("Név"), {}, true, true, LayoutForm::Direction::Horizontal);
        form.addGroup(QStringLiteral("belso"), QStringLiteral("Belső"), QStringLiteral("g1"), false, false);
        auto *edit = new QLineEdit;
        // When a caption is given, a label is created that itemCaption() returns. The control
        // takes the item name as its objectName, and the widget that wraps it gets the name with a
        // "LayoutItem_" prefix.
        form.addItem(QStringLiteral("cegadat_nev"), edit, QStringLiteral("g1"), QStringLiteral("Cégnév"));
        auto *memo = new QPlainTextEdit;
        form.addItem(QStringLiteral("megjegyzes"), memo, QStringLiteral("belso"));
        // No group is given, so the check box goes straight into the root group.
        form.addItem(QStringLiteral("gyoker"), new QCheckBox(QStringLiteral("Végleges?")));

        QCOMPARE(form.control(QStringLiteral("cegadat_nev")), edit);
        // The typed lookup casts the control to the given type and yields nullptr when it is
        // another kind, as the next check shows for the QPlainTextEdit.
        QCOMPARE(form.control<QLineEdit>(QStringLiteral("cegadat_nev")), edit);
        QCOMPARE(form.control<QLineEdit>(QStringLiteral("megjegyzes")), nullptr); // another kind
        QCOMPARE(form.control(QStringLiteral("megjegyzes")), memo);
        // An unknown name gives nullptr rather than throwing.
        QCOMPARE(form.control(QStringLiteral("nincs")), nullptr);
        QCOMPARE(edit->objectName(), QStringLiteral("cegadat_nev"));
        QCOMPARE(form.item(QStringLiteral("cegadat_nev"))->objectName(), QStringLiteral("LayoutItem_cegadat_nev"));
        QCOMPARE(form.itemCaption(QStringLiteral("cegadat_nev"))->text(), QStringLiteral("Cégnév"));
        QCOMPARE(form.itemCaption(QStringLiteral("megjegyzes")), nullptr);

        // nesting: the inner group sits in g1, its control in the inner group
        QWidget *g1 = form.group(QStringLiteral("g1"));
        QWidget *inner = form.group(QStringLiteral("belso"));
        QVERIFY(g1 && inner);
        QVERIFY(g1->isAncestorOf(inner));
        QVERIFY(inner->isAncestorOf(memo));
        QVERIFY(!inner->isAncestorOf(edit));
        // Looking up the root group's name returns the form itself, not a child widget.
        QCOMPARE(form.group(QStringLiteral("LayoutControlGroupRugalmasTerulet")), &form);

        // border and caption
        auto *box = qobject_cast<QGroupBox *>(g1);
        QVERIFY(box);
        QCOMPARE(box->title(), QStringLiteral("Név"));
        QVERIFY(form.groupHasBorder(QStringLiteral("g1")));
        QVERIFY(!qobject_cast<QGroupBox *>(inner));
        QVERIFY(!form.groupHasBorder(QStringLiteral("belso")));
        // The caption is changed on the existing box, so the pointer taken earlier sees the new
        // title.
        form.setGroupCaption(QStringLiteral("g1"), QStringLiteral("Dátum"));
        QCOMPARE(box->title(), QStringLiteral("Dátum"));

        // Group names come back in the order they were added, with the root first. Control names
        // follow the addItem order, whatever group each one is in.
        QCOMPARE(form.groupNames(), (QStringList{QStringLiteral("LayoutControlGroupRugalmasTerulet"),
                                                 QStringLiteral("g1"), QStringLiteral("belso")}));
        QCOMPARE(form.controlNames(), (QStringList{QStringLiteral("cegadat_nev"), QStringLiteral("megjegyzes"),
                                                   QStringLiteral("gyoker")}));
    }

    void directionLinesUpTheChildren()
    {
        LayoutForm form;
        form.addGroup(QStringLiteral("sor"), {}, {}, false, false, LayoutForm::Direction::Horizontal);
        form.addItem(QStringLiteral("a"), new QLineEdit, QStringLiteral("sor"));
        form.addItem(QStringLiteral("b"), new QLineEdit, QStringLiteral("sor"));
        form.show();
        // Geometry is read only after the window is exposed, so the layout has already placed both
        // items.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget *a = form.item(QStringLiteral("a"));
        QWidget *b = form.item(QStringLiteral("b"));
        QCOMPARE(a->y(), b->y());
        QVERIFY(b->x() > a->x());

        form.setGroupDirection(QStringLiteral("sor"), LayoutForm::Direction::Vertical);
        QCOMPARE(form.groupDirection(QStringLiteral("sor")), LayoutForm::Direction::Vertical);
        // QTRY_VERIFY polls because the new direction may be laid out only after the event loop
        // runs.
        QTRY_VERIFY(b->y() > a->y());
        QCOMPARE(a->x(), b->x());
    }

    // Captions of a vertical group are as wide as the widest, so the controls line up.
    void captionsLineUpTheControls()
    {
        LayoutForm form;
        form.addGroup(QStringLiteral("g"), QStringLiteral("Kémény"));
        auto *rovid = new QLineEdit;
        auto *hosszu = new QLineEdit;
        form.addItem(QStringLiteral("nev"), rovid, QStringLiteral("g"), QStringLiteral("Név"));
        form.addItem(QStringLiteral("hossz"), hosszu, QStringLiteral("g"), QStringLiteral("Teljes hossz (m)"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Both controls are mapped into form coordinates, because each sits inside its own item
        // widget, where its own x() would be local.
        QCOMPARE(rovid->mapTo(&form, QPoint(0, 0)).x(), hosszu->mapTo(&form, QPoint(0, 0)).x());
    }

    void unknownGroupAndUsedNameAreRefused()
    {
        LayoutForm form;
        form.addGroup(QStringLiteral("g"));
        // The rejected line edit is parented to the form, so it is deleted with the form even
        // though addItem throws before taking it.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.addItem(QStringLiteral("x"), new QLineEdit(&form),
                                                                     QStringLiteral("nincs ilyen")));
        // The second addGroup with the same name must throw.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.addGroup(QStringLiteral("g")));
        form.addItem(QStringLiteral("e"), new QLineEdit, QStringLiteral("g"));
        // A name already used by an item is refused, even though this call targets the root rather
        // than group g.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.addItem(QStringLiteral("e"), new QLineEdit(&form)));
        // Groups and items share one set of names: a group cannot reuse the item name e.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, form.addGroup(QStringLiteral("e")));
    }

    void sizesItselfToItsContent()
    {
        LayoutForm form;
        // The form is shown while empty, so its first size is the baseline for growth.
        form.show();
        const QSize empty = form.size();
        auto *memo = new QPlainTextEdit;
        memo->setFixedSize(400, 200);
        form.addItem(QStringLiteral("memo"), memo, {}, QStringLiteral("Megjegyzés"));
        // No event-loop wait comes between addItem and these checks, so the form must resize as
        // addItem returns. The width exceeds the memo's fixed 400 pixels.
        QVERIFY(form.width() > 400);
        QVERIFY(form.height() >= 200);
        QVERIFY(form.width() > empty.width());

        // an empty space item takes its size without a control
        form.addSpace(QStringLiteral("hely"), 50, 30);
        // A space item has its size set directly, and control() finds nothing under its name.
        QCOMPARE(form.item(QStringLiteral("hely"))->size(), QSize(50, 30));
        QCOMPARE(form.control(QStringLiteral("hely")), nullptr);
    }
};

QTEST_MAIN(TstNavLayoutForm)
#include "tst_nav_layoutform.moc"
