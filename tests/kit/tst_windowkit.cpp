// The window building blocks on their own: the quick-search box, key preview
// and the closing guard, driven by keys and answers to their questions.
#include "widgets/closingguard.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "widgets/gridtableview.h"
#include "widgets/keypreview.h"
#include "widgets/quicksearchbox.h"
#include "widgets/texts.h"

#include "db/datasource.h"
#include "db/dberror.h"
#include "db/memdataset.h"

#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using ui::Dialogs;

namespace {

// Two rows of names in a grid, as a window would hold them.
struct Lista {
    db::MemDataSet ds;
    db::DataSource source{&ds};
    QWidget window;
    ui::DataGrid *grid = nullptr;

    Lista()
    {
        ds.addField(QStringLiteral("nev"), QMetaType::fromType<QString>(), 60);
        ds.addField(QStringLiteral("azon"), QMetaType(QMetaType::Int));
        ds.appendRow({QStringLiteral("Alma"), 1});
        ds.appendRow({QStringLiteral("Körte"), 2});
        ds.open();
        auto *l = new QVBoxLayout(&window);
        grid = new ui::DataGrid(&window);
        grid->setDataSource(&source);
        grid->addColumn(QStringLiteral("nev"), QStringLiteral("Név"), 120);
        l->addWidget(grid);
        window.resize(400, 300);
    }
};

} // namespace

class TstWindowKit : public QObject
{
    Q_OBJECT

    bool answer = true;

private slots:
    void initTestCase()
    {
        Dialogs::setTestMode([this](const Dialogs::Message &) { return answer; });
    }

    void init()
    {
        answer = true;
        Dialogs::clear();
        ui::Texts::reset();
    }

    // Typing keeps only what finds something: a miss drops characters from
    // the end until the rest is found, however much was pasted at once.
    void quickSearchKeepsWhatFinds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("refused");

        QTest::newRow("found") << "kor" << "kor" << false;
        QTest::newRow("one wrong letter") << "korx" << "kor" << true;
        QTest::newRow("nothing matches") << "x" << "" << true;
        QTest::newRow("long paste") << QStringLiteral("al") + QString(40000, u'z') << "al" << true;
    }
    void quickSearchKeepsWhatFinds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(bool, refused);
        const QStringList nevek{QStringLiteral("alma"), QStringLiteral("korte")};
        ui::QuickSearchBox box;
        box.setMaxLength(100000);
        int keresesek = 0;
        box.setSearch([&](const QString &t) {
            ++keresesek;
            for (const QString &n : nevek)
                if (n.startsWith(t, Qt::CaseInsensitive))
                    return true;
            return false;
        });
        QSignalSpy elutasit(&box, &ui::QuickSearchBox::refused);
        if (typed.size() < 10)
            QTest::keyClicks(&box, typed);
        else
            box.setText(typed); // a paste
        QCOMPARE(box.text(), left);
        QCOMPARE(!elutasit.isEmpty(), refused);
        keresesek = 0;
        box.clearQuietly();
        box.setTextQuietly(QStringLiteral("zzz"));
        QCOMPARE(keresesek, 0);
        QCOMPARE(box.text(), QStringLiteral("zzz"));
    }

    // The window sees its controls' keys first, including controls made after
    // the preview, but not the keys of a dialog opened from it.
    void keyPreviewSeesKeysFirst()
    {
        QWidget w;
        auto *l = new QVBoxLayout(&w);
        auto *elso = new QLineEdit(&w);
        l->addWidget(elso);
        QStringList latott;
        new ui::KeyPreview(&w, [&](QWidget *cel, QKeyEvent *k) {
            latott << cel->objectName() + QLatin1Char(':') + QKeySequence(k->key()).toString();
            return k->key() == Qt::Key_F5; // F5 is the window's
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        elso->setObjectName(QStringLiteral("elso"));
        QTest::keyClick(elso, Qt::Key_A);
        QTest::keyClick(elso, Qt::Key_F5);
        QCOMPARE(elso->text(), QStringLiteral("a"));

        auto *kesobb = new QLineEdit(new QWidget(&w)); // made later, deeper down
        kesobb->setObjectName(QStringLiteral("kesobb"));
        l->addWidget(kesobb->parentWidget());
        kesobb->parentWidget()->show();
        QTest::keyClick(kesobb, Qt::Key_F5);
        QTest::keyClick(kesobb, Qt::Key_B);
        QCOMPARE(kesobb->text(), QStringLiteral("b"));

        QDialog d(&w);
        auto *dialogban = new QLineEdit(&d);
        dialogban->setObjectName(QStringLiteral("dialogban"));
        d.show();
        QTest::keyClick(dialogban, Qt::Key_F5);
        d.hide();
        w.hide();
        QTest::keyClick(elso, Qt::Key_F5); // hidden: not the window's any more

        QCOMPARE(latott, (QStringList{QStringLiteral("elso:A"), QStringLiteral("elso:F5"), QStringLiteral("kesobb:F5"),
                                      QStringLiteral("kesobb:B")}));
    }

    // A window shown inside an MDI area (the program's windows are) sees its
    // controls' keys too; the frame's other sub-windows keep theirs.
    void keyPreviewInsideMdiArea()
    {
        QMdiArea keret;
        auto *w = new QWidget;
        auto *e = new QLineEdit(w);
        auto *masik = new QLineEdit;
        QStringList latott;
        new ui::KeyPreview(w, [&](QWidget *, QKeyEvent *k) {
            latott << QKeySequence(k->key()).toString();
            return k->key() == Qt::Key_F2;
        });
        keret.addSubWindow(w);
        keret.addSubWindow(masik);
        keret.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keret));
        QTest::keyClick(e, Qt::Key_F2);
        QTest::keyClick(masik, Qt::Key_F2);
        QTest::keyClick(masik, Qt::Key_C);
        QCOMPARE(latott, QStringList{QStringLiteral("F2")});
        QCOMPARE(masik->text(), QStringLiteral("c"));
    }

    // A claimed key wins over a control's shortcut for it.
    void keyPreviewClaimsShortcuts()
    {
        QWidget w;
        auto *e = new QLineEdit(&w);
        auto *gomb = new QPushButton(QStringLiteral("x"), &w);
        gomb->setShortcut(QKeySequence(Qt::Key_F2));
        int gombra = 0;
        connect(gomb, &QPushButton::clicked, [&] { ++gombra; });
        int ablakra = 0;
        new ui::KeyPreview(
            &w,
            [&](QWidget *, QKeyEvent *k) {
                if (k->key() != Qt::Key_F2)
                    return false;
                ++ablakra;
                return true;
            },
            [](QWidget *, QKeyEvent *k) { return k->key() == Qt::Key_F2; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        e->setFocus();
        QTest::keyClick(e, Qt::Key_F2);
        QCOMPARE(ablakra, 1);
        QCOMPARE(gombra, 0);
    }

    // Pending edits are dealt with in the window's order with its questions:
    // Yes posts, No cancels, no question posts.
    void closingGuardAsksInOrder_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("first");

        QTest::newRow("yes posts") << true << "Alma2";
        QTest::newRow("no cancels") << false << "Alma";
    }
    void closingGuardAsksInOrder()
    {
        QFETCH(bool, answer);
        QFETCH(QString, first);
        this->answer = answer;
        Lista a, b;
        a.ds.edit();
        a.ds.setValue(QStringLiteral("nev"), QStringLiteral("Alma2"));
        b.ds.edit();
        b.ds.setValue(QStringLiteral("nev"), QStringLiteral("Körte2"));
        ui::ClosingGuard guard(&a.window);
        guard.add(&b.ds).add(&a.ds, QStringLiteral("Menti az első listát?"));
        QVERIFY(guard.release());
        QCOMPARE(a.ds.state(), db::DataSet::State::Browse);
        QCOMPARE(a.ds.asString(QStringLiteral("nev")), first);
        QCOMPARE(b.ds.asString(QStringLiteral("nev")), QStringLiteral("Körte2"));
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().at(0).text, QStringLiteral("Menti az első listát?"));
        QCOMPARE(Dialogs::messages().at(0).title, ui::Texts::get(QStringLiteral("closing.title")));
    }

    // A refused post keeps the window open with the edit and says why; once
    // the cause is gone the window may close.
    void closingGuardKeepsRefusedEdit()
    {
        Lista a;
        bool elutasit = true;
        a.ds.addHook(db::DataSet::Event::BeforePost, [&](db::DataSet &) {
            if (elutasit)
                throw db::DbError(1062, QStringLiteral("Duplicate entry 'Alma2'"));
        });
        a.ds.edit();
        a.ds.setValue(QStringLiteral("nev"), QStringLiteral("Alma2"));
        ui::ClosingGuard guard(&a.window);
        guard.add(&a.ds);
        QVERIFY(!guard.release());
        QCOMPARE(a.ds.state(), db::DataSet::State::Edit);
        QCOMPARE(a.ds.asString(QStringLiteral("nev")), QStringLiteral("Alma2"));
        QCOMPARE(Dialogs::messages().size(), 1);
        QVERIFY(Dialogs::messages().at(0).text.contains(QStringLiteral("Duplicate entry")));
        elutasit = false;
        QVERIFY(guard.release());
        QCOMPARE(a.ds.asString(QStringLiteral("nev")), QStringLiteral("Alma2"));
    }

    // What is still in a cell editor is written before the post.
    void closingGuardCommitsOpenEditor()
    {
        Lista a;
        a.source.setAutoEdit(true);
        a.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a.window));
        ui::GridTableView *v = a.grid->tableView();
        const QModelIndex i = v->model()->index(0, 0);
        v->setCurrentIndex(i);
        v->setFocus();
        v->edit(i);
        QTRY_VERIFY(v->isEditing());
        auto *editor = qobject_cast<QLineEdit *>(v->indexWidget(i));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Birs"));
        ui::ClosingGuard guard(&a.window);
        guard.addGrid(a.grid).add(&a.ds);
        QVERIFY(guard.release());
        QVERIFY(!v->isEditing());
        QCOMPARE(a.ds.state(), db::DataSet::State::Browse);
        QCOMPARE(a.ds.asString(QStringLiteral("nev")), QStringLiteral("Birs"));
    }
};

QTEST_MAIN(TstWindowKit)
#include "tst_windowkit.moc"
