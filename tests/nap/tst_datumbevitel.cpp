// The date and date-time editors typed into as an office writes dates:
// whole dates with or without the dots, a day of this year, a time of the
// shown day; what cannot be read is refused with a message and the field
// shows what is stored. Keys go in as key events, one by one.

#include "data/komponensszovegek.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "widgets/dateformat.h"
#include "widgets/dbdateedit.h"
#include "widgets/dbdatetimeedit.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"
#include "widgets/texts.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using db::DataSet;
using ui::Dialogs;

namespace {

std::unique_ptr<db::MemDataSet> Sorok()
{
    auto ds = std::make_unique<db::MemDataSet>();
    ds->addField(QStringLiteral("id"), QMetaType(QMetaType::Int));
    ds->addField(QStringLiteral("datum"), QMetaType(QMetaType::QDate));
    ds->addField(QStringLiteral("idopont"), QMetaType(QMetaType::QDateTime));
    ds->addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 20);
    ds->appendRow({1, QVariant(QMetaType(QMetaType::QDate)), QVariant(QMetaType(QMetaType::QDateTime)), QStringLiteral("Kovács")});
    ds->appendRow({2, QDate(2025, 6, 3), QDateTime(QDate(2025, 6, 3), QTime(8, 30)), QStringLiteral("Nagy")});
    ds->open();
    return ds;
}

// A small form: the two date editors and a text editor to move to.
struct Urlap {
    std::unique_ptr<db::MemDataSet> ds = Sorok();
    db::DataSource src{ds.get()};
    QWidget w;
    ui::DbDateEdit *datum = new ui::DbDateEdit(&src, QStringLiteral("datum"));
    ui::DbDateTimeEdit *idopont = new ui::DbDateTimeEdit(&src, QStringLiteral("idopont"));
    ui::DbTextEdit *nev = new ui::DbTextEdit(&src, QStringLiteral("nev"));
    Urlap()
    {
        src.setAutoEdit(true);
        auto *l = new QVBoxLayout(&w);
        l->addWidget(datum);
        l->addWidget(idopont);
        l->addWidget(nev);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(QTest::qWaitForWindowActive(&w)); // focus changes reach the editors
    }
    ui::DbDateTimeEdit *mezo(bool csakDatum) { return csakDatum ? static_cast<ui::DbDateTimeEdit *>(datum) : idopont; }
};

QStringList Figyelmeztetesek()
{
    QStringList out;
    for (const Dialogs::Message &m : Dialogs::messages())
        if (m.kind == Dialogs::Kind::Warning)
            out << m.text;
    return out;
}

// What a user types, key by key: keyClicks sends a press and a release per character.
void Gepel(QWidget *w, const QString &szoveg)
{
    w->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w, szoveg);
}

const int ev = QDate::currentDate().year();

// The line the editor shows its text in.
QLineEdit *Sor(QWidget *e)
{
    return e->findChild<QLineEdit *>();
}

} // namespace

class TstDatumBevitel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ui::Texts::install(KomponensSzovegekTabla());
        Dialogs::setTestMode([](const Dialogs::Message &) { return true; });
    }
    void init() { Dialogs::clear(); }

    // Typed into an empty field and taken with Enter: the stored value is
    // the typed day (and time), and the field shows exactly that.
    void beirtErtekTarolva_data()
    {
        QTest::addColumn<bool>("csakDatum");
        QTest::addColumn<QString>("beirt");
        QTest::addColumn<QVariant>("tarolt");
        QTest::addColumn<QString>("latszik");
        const QDate ma = QDate::currentDate();
        QTest::newRow("date with the dots") << true << "2027.01.11." << QVariant(QDate(2027, 1, 11)) << "2027.01.11.";
        QTest::newRow("date, last dot left out") << true << "2026.12.22" << QVariant(QDate(2026, 12, 22)) << "2026.12.22.";
        QTest::newRow("date without dots") << true << "20261222" << QVariant(QDate(2026, 12, 22)) << "2026.12.22.";
        QTest::newRow("date with blanks") << true << "2026. 12. 22." << QVariant(QDate(2026, 12, 22)) << "2026.12.22.";
        QTest::newRow("date with dashes") << true << "2026-12-22" << QVariant(QDate(2026, 12, 22)) << "2026.12.22.";
        QTest::newRow("day of this year") << true << "12.22" << QVariant(QDate(ev, 12, 22))
                                          << QDate(ev, 12, 22).toString(QStringLiteral("yyyy.MM.dd."));
        QTest::newRow("day of this year, no dot") << true << "0105" << QVariant(QDate(ev, 1, 5))
                                                  << QDate(ev, 1, 5).toString(QStringLiteral("yyyy.MM.dd."));
        QTest::newRow("date and time") << false << "2026.12.22. 10:00"
                                       << QVariant(QDateTime(QDate(2026, 12, 22), QTime(10, 0))) << "2026.12.22. 10:00";
        QTest::newRow("date and time without dots") << false << "20261222 1000"
                                                    << QVariant(QDateTime(QDate(2026, 12, 22), QTime(10, 0)))
                                                    << "2026.12.22. 10:00";
        QTest::newRow("date and time, blank after date dot") << false << "2026.12.22 9:05"
                                                             << QVariant(QDateTime(QDate(2026, 12, 22), QTime(9, 5)))
                                                             << "2026.12.22. 09:05";
        QTest::newRow("date only into date-time") << false << "2026.12.22."
                                                  << QVariant(QDateTime(QDate(2026, 12, 22), QTime(0, 0)))
                                                  << "2026.12.22. 00:00";
        QTest::newRow("day of this year and time") << false << "12.22 10:00"
                                                   << QVariant(QDateTime(QDate(ev, 12, 22), QTime(10, 0)))
                                                   << QDate(ev, 12, 22).toString(QStringLiteral("yyyy.MM.dd.")) + " 10:00";
        QTest::newRow("time of today") << false << "10:00" << QVariant(QDateTime(ma, QTime(10, 0)))
                                       << ma.toString(QStringLiteral("yyyy.MM.dd.")) + " 10:00";
    }
    void beirtErtekTarolva()
    {
        QFETCH(bool, csakDatum);
        QFETCH(QString, beirt);
        QFETCH(QVariant, tarolt);
        QFETCH(QString, latszik);
        Urlap u;
        ui::DbDateTimeEdit *e = u.mezo(csakDatum);
        const QString mezo = csakDatum ? QStringLiteral("datum") : QStringLiteral("idopont");
        Gepel(e, beirt);
        QCOMPARE(u.ds->state(), DataSet::State::Edit); // the first key starts the edit
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY2(Figyelmeztetesek().isEmpty(), qPrintable(Figyelmeztetesek().join(QLatin1Char('\n'))));
        QCOMPARE(u.ds->value(mezo), tarolt);
        QCOMPARE(e->text(), latszik);
        u.ds->post();
        QCOMPARE(u.ds->value(mezo), tarolt);
        QCOMPARE(e->text(), latszik);
    }

    // What cannot be read is refused with a message naming it; nothing is
    // stored and the field shows the stored (empty) value once left.
    void rosszErtekElutasitva_data()
    {
        QTest::addColumn<bool>("csakDatum");
        QTest::addColumn<QString>("beirt");
        QTest::newRow("month 13") << true << "2026.13.01.";
        QTest::newRow("30 February") << true << "2026.02.30.";
        QTest::newRow("year and month only") << true << "2026.12";
        QTest::newRow("letters") << true << "holnap";
        QTest::newRow("two dots") << true << "2026..12.22";
        QTest::newRow("time into a date field") << true << "2026.12.22. 10:00";
        QTest::newRow("hour 25") << false << "2026.12.22. 25:00";
        QTest::newRow("minute 60") << false << "10:60";
        QTest::newRow("half a time") << false << "2026.12.22. 10:";
        QTest::newRow("five digits") << false << "12345";
    }
    void rosszErtekElutasitva()
    {
        QFETCH(bool, csakDatum);
        QFETCH(QString, beirt);
        Urlap u;
        ui::DbDateTimeEdit *e = u.mezo(csakDatum);
        const QString mezo = csakDatum ? QStringLiteral("datum") : QStringLiteral("idopont");
        Gepel(e, beirt);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(Figyelmeztetesek().size(), 1);
        QVERIFY2(Figyelmeztetesek().first().contains(beirt.trimmed()), qPrintable(Figyelmeztetesek().first()));
        QVERIFY(u.ds->isNull(mezo));
        // Enter keeps the text to correct; leaving the field shows the stored value
        QCOMPARE(Sor(e)->text(), beirt);
        u.nev->setFocus(Qt::TabFocusReason);
        QVERIFY(e->text().trimmed().isEmpty());
        QVERIFY(e->isNull());
        QVERIFY(u.ds->isNull(mezo));
        QCOMPARE(Figyelmeztetesek().size(), 1); // said once

        // digits typed afterwards are taken as ever
        Dialogs::clear();
        Gepel(e, csakDatum ? QStringLiteral("2026.12.22.") : QStringLiteral("2026.12.22. 10:00"));
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(Figyelmeztetesek().isEmpty());
        QCOMPARE(u.ds->value(mezo).toDate(), QDate(2026, 12, 22));
    }

    // Leaving the field takes the typed text, as Enter does; a refused one
    // is said and the field shows its stored value again.
    void mezoElhagyasaAtveszi()
    {
        Urlap u;
        Gepel(u.datum, QStringLiteral("2026.12.22."));
        u.nev->setFocus(Qt::TabFocusReason);
        QCOMPARE(u.ds->value(QStringLiteral("datum")).toDate(), QDate(2026, 12, 22));
        QCOMPARE(u.datum->text(), QStringLiteral("2026.12.22."));

        // Tab out of the date-time field
        Gepel(u.idopont, QStringLiteral("2026.12.23. 14:30"));
        QTest::keyClick(u.idopont, Qt::Key_Tab);
        QCOMPARE(u.ds->value(QStringLiteral("idopont")).toDateTime(), QDateTime(QDate(2026, 12, 23), QTime(14, 30)));
        QVERIFY(Figyelmeztetesek().isEmpty());

        Gepel(u.datum, QStringLiteral("2026.02.31."));
        u.nev->setFocus(Qt::TabFocusReason);
        QCOMPARE(Figyelmeztetesek().size(), 1);
        QVERIFY(Figyelmeztetesek().first().contains(QStringLiteral("2026.12.22.")));
        QCOMPARE(u.datum->text(), QStringLiteral("2026.12.22."));
        QCOMPARE(u.ds->value(QStringLiteral("datum")).toDate(), QDate(2026, 12, 22));
    }

    // A field with a value: a time alone keeps the day, a typed day replaces
    // the whole value, Backspace at the end edits the shown text, Escape
    // gives the stored value back.
    void meglevoErtekAtirasa()
    {
        Urlap u;
        u.ds->next(); // 2025.06.03. 08:30
        QCOMPARE(u.idopont->text(), QStringLiteral("2025.06.03. 08:30"));
        Gepel(u.idopont, QStringLiteral("14:15"));
        QTest::keyClick(u.idopont, Qt::Key_Return);
        QCOMPARE(u.ds->value(QStringLiteral("idopont")).toDateTime(), QDateTime(QDate(2025, 6, 3), QTime(14, 15)));
        QCOMPARE(u.idopont->text(), QStringLiteral("2025.06.03. 14:15"));

        // the caret at the end: two backspaces and two other digits
        u.datum->setFocus(Qt::TabFocusReason);
        Sor(u.datum)->deselect();
        Sor(u.datum)->setCursorPosition(10); // after "03"
        QTest::keyClick(u.datum, Qt::Key_Backspace);
        QTest::keyClicks(u.datum, QStringLiteral("9"));
        QTest::keyClick(u.datum, Qt::Key_Return);
        QCOMPARE(u.ds->value(QStringLiteral("datum")).toDate(), QDate(2025, 6, 9));

        Gepel(u.datum, QStringLiteral("2030.01.01."));
        QTest::keyClick(u.datum, Qt::Key_Escape);
        QCOMPARE(u.datum->text(), QStringLiteral("2025.06.09."));
        QVERIFY(Figyelmeztetesek().isEmpty());
    }

    // A post finds the typed text waiting: it is stored; one that cannot be
    // read stops the post with its message, and the text stays to correct.
    void mentesElottAtveszi()
    {
        Urlap u;
        Gepel(u.idopont, QStringLiteral("2026.12.22. 10:00"));
        u.ds->post();
        QCOMPARE(u.ds->state(), DataSet::State::Browse);
        QCOMPARE(u.ds->value(QStringLiteral("idopont")).toDateTime(), QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
        QCOMPARE(u.idopont->text(), QStringLiteral("2026.12.22. 10:00"));

        Gepel(u.datum, QStringLiteral("2026.12.32."));
        u.ds->post();
        QCOMPARE(u.ds->state(), DataSet::State::Edit);
        QCOMPARE(Figyelmeztetesek().size(), 1);
        QCOMPARE(Sor(u.datum)->text(), QStringLiteral("2026.12.32."));
        QVERIFY(u.ds->isNull(QStringLiteral("datum")));
        // corrected, the post goes through
        u.datum->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(u.datum, QStringLiteral("2026.12.31."));
        u.ds->post();
        QCOMPARE(u.ds->state(), DataSet::State::Browse);
        QCOMPARE(u.ds->value(QStringLiteral("datum")).toDate(), QDate(2026, 12, 31));
    }

    // Under a real X server: the keys come from xdotool through the X server
    // and the platform, into an empty field, then Tab to the next field.
    void valodiBillentyukkel()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X server (ctest runs tst_datumbevitel_x under xvfb-run)");
        const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (xdotool.isEmpty())
            QSKIP("xdotool is not installed");
        Urlap u;
        QVERIFY(QTest::qWaitForWindowActive(&u.w));
        auto gepel = [&](QWidget *mezo, const QStringList &args) {
            mezo->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(mezo->hasFocus());
            QProcess p;
            p.start(xdotool, args);
            QVERIFY(p.waitForFinished(20000));
            QCOMPARE(p.exitCode(), 0);
            QTest::qWait(200);
        };
        gepel(u.idopont, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                          QStringLiteral("2026.12.22. 10:00")});
        gepel(u.idopont, {QStringLiteral("key"), QStringLiteral("Tab")});
        QTRY_COMPARE(u.ds->value(QStringLiteral("idopont")).toDateTime(), QDateTime(QDate(2026, 12, 22), QTime(10, 0)));
        QCOMPARE(u.idopont->text(), QStringLiteral("2026.12.22. 10:00"));

        gepel(u.datum, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("2027.01.11.")});
        gepel(u.datum, {QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_COMPARE(u.ds->value(QStringLiteral("datum")).toDate(), QDate(2027, 1, 11));
        QCOMPARE(u.datum->text(), QStringLiteral("2027.01.11."));

        // a second entry over the stored one, typed digits taken as ever
        gepel(u.datum, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("12.22")});
        gepel(u.datum, {QStringLiteral("key"), QStringLiteral("Return")});
        QTRY_COMPARE(u.ds->value(QStringLiteral("datum")).toDate(), QDate(2027, 12, 22));
        QVERIFY(Figyelmeztetesek().isEmpty());
    }

    // Clearing still writes NULL; the arrows still start from today.
    void torlesEsNyilak()
    {
        Urlap u;
        u.ds->next();
        u.datum->setFocus(Qt::TabFocusReason);
        QTest::keyClick(u.datum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(u.datum, Qt::Key_Delete);
        QVERIFY(u.ds->isNull(QStringLiteral("datum")));
        QTest::keyClick(u.datum, Qt::Key_Up);
        QCOMPARE(u.ds->value(QStringLiteral("datum")).toDate(), QDate::currentDate());
    }
};

QTEST_MAIN(TstDatumBevitel)
#include "tst_datumbevitel.moc"
