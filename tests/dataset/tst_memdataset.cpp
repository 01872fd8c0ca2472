// In-memory tables: structure, editing, sorting, filtering, master links and
// the model over them.
#include "db/datasetmodel.h"
#include "db/memdataset.h"

#include <QAbstractItemModelTester>
#include <QSqlField>
#include <QSqlRecord>
#include <QtTest>

using db::DataSet;
using db::MemDataSet;

// Tests MemDataSet by building a fresh in-memory set in each slot, either from a QSqlRecord's
// columns or from fill's three fields and rows. Each slot opens the set and drives it through
// edit, post and cancel, then through sorting, row filters, a master link and a DataSetModel
// watched by QAbstractItemModelTester. Fields and rows are always added before open(). Results are
// read back through recordCount, recNo, rowValue and the typed getters.
class TstMemDataSet : public QObject
{
    Q_OBJECT

    static void fill(MemDataSet &ds)
    {
        ds.addField(QStringLiteral("azon"), QMetaType(QMetaType::Int));
        ds.addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 50);
        ds.addField(QStringLiteral("checkb"), QMetaType(QMetaType::Bool));
        // The rows go in unsorted (azon 3, 1, 2) so the sort tests have something to reorder;
        // index 1 is Acél with azon 1.
        ds.appendRow({3, QStringLiteral("Cserép"), false});
        ds.appendRow({1, QStringLiteral("Acél"), true});
        ds.appendRow({2, QStringLiteral("Beton"), false});
    }

private slots:
    void structureFromQueryColumns()
    {
        QSqlRecord rec;
        rec.append(QSqlField(QStringLiteral("munkalap_azon"), QMetaType(QMetaType::QString)));
        rec.append(QSqlField(QStringLiteral("munkalap_vallalasi_osszeg"), QMetaType(QMetaType::Double)));
        MemDataSet ds;
        ds.copyStructure(rec);
        ds.open();
        QCOMPARE(ds.fieldNames(), (QStringList{"munkalap_azon", "munkalap_vallalasi_osszeg"}));
        QVERIFY(ds.isEmpty());
        ds.append();
        ds.setValue(QStringLiteral("munkalap_azon"), QStringLiteral("Nem mentett"));
        // A comma-decimal text is set into a Double field; the test only checks that the post
        // succeeds and one row results, not the converted number.
        ds.setValue(QStringLiteral("munkalap_vallalasi_osszeg"), QStringLiteral("12500,5"));
        ds.post();
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.asString(QStringLiteral("munkalap_azon")), QStringLiteral("Nem mentett"));
        // a blank typed into a number field means no value
        ds.edit();
        ds.setValue(QStringLiteral("munkalap_vallalasi_osszeg"), QStringLiteral("  "));
        QVERIFY(ds.isNull(QStringLiteral("munkalap_vallalasi_osszeg")));
        // Cancel drops the blanked value, so the posted row is left as it was.
        ds.cancel();
    }

    void editingAndDeleting()
    {
        MemDataSet ds;
        fill(ds);
        ds.open();
        QCOMPARE(ds.recordCount(), 3);
        // Index 1 is Acél; the cancel below must restore its name, and the second edit must
        // survive the post.
        ds.moveTo(1);
        ds.edit();
        ds.setValue(QStringLiteral("nev"), QStringLiteral("Rozsdamentes acél"));
        ds.cancel();
        QCOMPARE(ds.asString(QStringLiteral("nev")), QStringLiteral("Acél"));
        ds.edit();
        ds.setValue(QStringLiteral("nev"), QStringLiteral("Rozsdamentes acél"));
        ds.post();
        // Sorting by azon ascending moves the edited row (azon 1) from index 1 to index 0, and
        // recNo follows it.
        ds.setSort(QStringLiteral("azon"));
        QCOMPARE(ds.recNo(), 0); // the current row kept through the sort
        QCOMPARE(ds.asString(QStringLiteral("nev")), QStringLiteral("Rozsdamentes acél"));
        ds.last();
        ds.remove();
        QCOMPARE(ds.recordCount(), 2);
        // Removing the last of three rows leaves the cursor on the new last row, index 1.
        QCOMPARE(ds.recNo(), 1);
        ds.remove();
        ds.remove();
        QVERIFY(ds.isEmpty());
        // An empty set reports recNo -1.
        QCOMPARE(ds.recNo(), -1);
        ds.remove(); // nothing left: no-op
    }

    void sortAndFilter()
    {
        MemDataSet ds;
        fill(ds);
        ds.open();
        ds.setSort(QStringLiteral("nev"), Qt::DescendingOrder);
        QStringList names;
        for (int r = 0; r < ds.recordCount(); ++r)
            names << ds.rowValue(r, 1).toString();
        QCOMPARE(names, (QStringList{"Cserép", "Beton", "Acél"}));
        // The predicate gets the whole row; column 2 is checkb, true only for Acél, which also
        // becomes the current record.
        ds.setFilter([](const QVariantList &row) { return row.at(2).toBool(); });
        QCOMPARE(ds.recordCount(), 1);
        QCOMPARE(ds.asString(QStringLiteral("nev")), QStringLiteral("Acél"));
        // An empty function removes the filter and brings all three rows back.
        ds.setFilter({});
        QCOMPARE(ds.recordCount(), 3);
    }

    void masterLinkFilters()
    {
        MemDataSet master;
        fill(master);
        MemDataSet detail;
        detail.addField(QStringLiteral("szulo"), QMetaType(QMetaType::Int));
        detail.addField(QStringLiteral("szoveg"), QMetaType(QMetaType::QString));
        detail.appendRow({1, QStringLiteral("a")});
        detail.appendRow({1, QStringLiteral("b")});
        detail.appendRow({3, QStringLiteral("c")});
        // Detail rows are limited to those whose szulo equals the master's current azon.
        detail.setMaster(&master, {{QStringLiteral("szulo"), QStringLiteral("azon")}});
        master.open();
        detail.open();
        // Unsorted, the master starts on azon 3, which matches only detail row c.
        QCOMPARE(detail.recordCount(), 1); // master on azon 3
        master.next();
        QCOMPARE(detail.recordCount(), 2);
        detail.append();
        // Append fills the link field from the master's current azon, 1 here.
        QCOMPARE(detail.asInt(QStringLiteral("szulo")), 1);
        detail.setValue(QStringLiteral("szoveg"), QStringLiteral("d"));
        detail.post();
        master.next();
        // azon 2 has no detail rows; going back to azon 1 shows a, b and the posted d.
        QCOMPARE(detail.recordCount(), 0);
        master.prior();
        QCOMPARE(detail.recordCount(), 3);
    }

    void modelTester()
    {
        MemDataSet ds;
        fill(ds);
        db::DataSource source(&ds);
        source.setAutoEdit(true);
        // With auto-edit on, setData below puts the set into edit with no explicit edit() call.
        db::DataSetModel model(&source);
        ds.setCheckBoxField(QStringLiteral("checkb"));
        // The tester is attached before open(), so it checks every model signal emitted from
        // opening to closing.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ds.open();
        QCOMPARE(model.rowCount(), 3);
        // Row 2 is Beton, and column 2 is checkb; Qt::Checked is stored as true once posted.
        QVERIFY(model.setData(model.index(2, 2), Qt::Checked, Qt::CheckStateRole));
        ds.post();
        QCOMPARE(ds.rowValue(2, 2).toBool(), true);
        ds.append();
        QCOMPARE(model.rowCount(), 4);
        // An appended row shows as a fourth model row at once; cancel removes it, and insert plus
        // post keeps four.
        ds.cancel();
        ds.insert();
        ds.setValue(QStringLiteral("nev"), QStringLiteral("Új"));
        ds.post();
        QCOMPARE(model.rowCount(), 4);
        ds.setSort(QStringLiteral("nev"));
        // Remove deletes the current row after the re-sort, and the model drops to three rows.
        ds.remove();
        QCOMPARE(model.rowCount(), 3);
        ds.close();
        // Closing the set leaves the model with no rows.
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstMemDataSet)
#include "tst_memdataset.moc"
