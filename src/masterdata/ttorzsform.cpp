/*
 * The lookup-code window. One data set over the torzs table is filtered to a single list by the
 * azon1 parameter, and there is a tab for each list that switches the filter. Switching tabs and
 * closing the window first settle any pending edit; if that is refused, the tab is set back. New
 * rows take their code from a server function, and a row can only be posted with a name. A delete
 * is refused while the code is still stored in worksheet, chimney or device rows; this is checked
 * both before the navigator's question and in the BeforeDelete hook. Every completed post and
 * delete emits TErtesito's TorzsListakValtoztak.
 */
#include "masterdata/ttorzsform.h"

#include "masterdata/adatablakresz.h"
#include "masterdata/torzshasznalat.h"

#include "data/kapcsolat.h"
#include "db/datasource.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "generic/ertesito.h"
#include "widgets/closingguard.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"
#include "widgets/quicksearchbox.h"
#include "widgets/tabrows.h"

#include <QCloseEvent>

namespace {

const QString kAzon1 = QStringLiteral("torzs_azon1");
const QString kAzon2 = QStringLiteral("torzs_azon2");
const QString kMegnevezes = QStringLiteral("torzs_megnevezes");

} // namespace

TTorzsForm::TTorzsForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TorzsForm"));
    setWindowTitle(QStringLiteral("Törzs adatok"));
    // TorzsKodok is filled in the same order that felepit adds the tabs, so tab index i always
    // belongs to code i.
    for (const TTorzsLista &l : TorzsListak)
        TorzsKodok << QString::fromLatin1(l.Kod);
    felepit();
    // ListaNyit needs the data set, the tab control and the search box, so it runs only after
    // felepit has built them.
    ListaNyit();
}

TTorzsForm::~TTorzsForm() = default;

void TTorzsForm::felepit()
{
    TorzsQuery = new db::SqlDataSet(MyConnection(), QStringLiteral("Select * from torzs"), this);
    // The :azon1 parameter restricts the rows to the list of the selected tab; ListaNyit sets it.
    TorzsQuery->setWhere(QStringLiteral("torzs_azon1= :azon1"));
    TorzsQuery->setUpdateTable(QStringLiteral("torzs"));
    // A row is identified by the list code and its own code together.
    TorzsQuery->setKeyFields({kAzon1, kAzon2});
    TorzsDataSource = new db::DataSource(TorzsQuery, this);
    TorzsQuery->addHook(db::DataSet::Event::NewRecord, this, [this](db::DataSet &d) { UjSor(d); });
    TorzsQuery->addHook(db::DataSet::Event::BeforePost, this, [this](db::DataSet &d) { PostElott(d); });
    TorzsQuery->addHook(db::DataSet::Event::BeforeDelete, this, [this](db::DataSet &d) { TorlesElott(d); });
    // The same lambda is registered for both AfterPost and AfterDelete.
    const auto ertesit = [](db::DataSet &) { emit TErtesito::Peldany().TorzsListakValtoztak(); };
    TorzsQuery->addHook(db::DataSet::Event::AfterPost, this, ertesit);
    TorzsQuery->addHook(db::DataSet::Event::AfterDelete, this, ertesit);

    TorzsTabControl = new ui::TabRows(this);
    TorzsTabControl->setObjectName(QStringLiteral("TorzsTabControl"));
    for (const TTorzsLista &l : TorzsListak)
        TorzsTabControl->addTab(QString::fromUtf8(l.Felirat));
    connect(TorzsTabControl, &ui::TabRows::currentChanged, this, [this] { TabValtozott(); });

    // The tab control is passed as the middle widget, so the tabs sit between the search box and
    // the grid.
    const TAdatAblakResz r = AdatAblakFelepit(this, TorzsDataSource, kMegnevezes,
                                              QStringLiteral("Keresés a megnevezésben"), TorzsTabControl);
    KilepesGomb = r.Kilepes;
    KeresesEdit = r.Kereses;
    TorzsGrid = r.Grid;
    TorzsGrid->setObjectName(QStringLiteral("TorzsGrid"));
    TorzsGrid->addColumn(kMegnevezes, QStringLiteral("Megnevezés"));
    TorzsGrid->setColumnAutoWidth(true);
    TorzsNavigator = r.Navigator;
    TorzsNavigator->setObjectName(QStringLiteral("TorzsNavigator"));
    // A code still in use is refused before the question.
    connect(TorzsNavigator, &ui::DbNavigator::buttonClicked, this, [this](ui::DbNavigator::Button b, bool &handled) {
        // Setting handled stops the navigator from going on with this delete.
        if (b == ui::DbNavigator::Delete && !TorolhetoUzenettel())
            handled = true;
    });

}

QString TTorzsForm::AktualisLista() const
{
    // value() returns an empty string for an index outside the list, for example -1 when no tab is
    // selected.
    return TorzsKodok.value(TorzsTabControl->currentIndex()).trimmed();
}

void TTorzsForm::ListaNyit()
{
    // The set is closed before the parameter changes and then reopened, so the rows are read again
    // for the new list.
    TorzsQuery->close();
    TorzsQuery->setParam(QStringLiteral("azon1"), AktualisLista());
    TorzsQuery->open();
    // The search is cleared quietly, without running a search on the newly loaded rows.
    KeresesEdit->clearQuietly();
    // The tab whose list is now open is recorded here, so TabValtozott can return to it.
    m_aktualisTab = TorzsTabControl->currentIndex();
}

bool TTorzsForm::SzerkesztesLezar()
{
    // A new row nothing was typed into (only its codes are set) just goes.
    ui::ClosingGuard::commitOpenEditor(TorzsGrid);
    // The check runs after the editor is committed, so a name just typed counts. An insert still
    // without a name is cancelled, and the guard does not ask about it.
    if (TorzsQuery->state() == db::DataSet::State::Insert && TorzsQuery->asString(kMegnevezes).isEmpty())
        TorzsQuery->cancel();
    ui::ClosingGuard orseg(this);
    orseg.addGrid(TorzsGrid).add(TorzsQuery, QStringLiteral("A módosított törzs adatot menti?"));
    return orseg.release();
}

void TTorzsForm::TabValtozott()
{
    // setCurrentIndex below raises currentChanged again. This flag makes that nested call return
    // straight away.
    if (m_tabVisszaallitas)
        return;
    if (!SzerkesztesLezar()) {
        // The edit stays on its own list.
        m_tabVisszaallitas = true;
        TorzsTabControl->setCurrentIndex(m_aktualisTab);
        m_tabVisszaallitas = false;
        return;
    }
    ListaNyit();
}

void TTorzsForm::UjSor(db::DataSet &d)
{
    const QString lista = AktualisLista();
    // The server function is called with the list code. If no row comes back, or the value is
    // null, a DbError is thrown and the row gets no codes.
    QSqlQuery q = db::exec(MyConnection(), QStringLiteral("Select torzs_azon_general(:Azon1) Azon2"),
                           {{QStringLiteral("Azon1"), lista}});
    if (!q.next() || q.value(0).isNull())
        throw db::DbError(0, QStringLiteral("A szerver nem adott új kódot a(z) %1 listához.").arg(lista));
    // The list code and the new code make up the two-part key.
    d.setValue(kAzon1, lista);
    d.setValue(kAzon2, q.value(0).toString());
}

void TTorzsForm::PostElott(db::DataSet &d)
{
    if (d.asString(kMegnevezes).trimmed().isEmpty()) {
        ui::Dialogs::warning(this, QStringLiteral("A megnevezést nem töltötte ki!"));
        throw db::Abort();
    }
}

void TTorzsForm::TorlesElott(db::DataSet &)
{
    // The hook repeats the usage check at the data-set level, so a delete is stopped here whatever
    // started it.
    if (!TorolhetoUzenettel())
        throw db::Abort();
}

bool TTorzsForm::TorolhetoUzenettel()
{
    // Nothing needs checking when the set is closed, when it is empty, or when the current row is
    // an insert that has not been posted: that row's code is not stored anywhere yet.
    if (!TorzsQuery->isActive() || TorzsQuery->isEmpty() || TorzsQuery->state() == db::DataSet::State::Insert)
        return true;
    const QString kod = TorzsQuery->asString(kAzon2);
    // The list code is taken from the row itself rather than from the selected tab.
    const QStringList helyek = TorzsKodHasznalat(TorzsQuery->asString(kAzon1), kod);
    if (helyek.isEmpty())
        return true;
    // Each line of helyek names a table and column with its row count, for example
    // "kemeny.kemeny_t_munkajellege: 3 sor".
    ui::Dialogs::warning(this, QStringLiteral("A(z) \"%1\" érték nem törölhető, mert még használatban van:\n%2")
                                   .arg(TorzsQuery->asString(kMegnevezes), helyek.join(QLatin1Char('\n'))));
    return false;
}

QSize TTorzsForm::sizeHint() const
{
    return QSize(820, 560);
}

void TTorzsForm::closeEvent(QCloseEvent *e)
{
    if (!SzerkesztesLezar()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
