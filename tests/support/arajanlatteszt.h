#pragma once

// The price quote printed from the worksheet window, as the user prints it.

#include "bongeszoteszt.h"
#include "pdfszoveg.h"
#include "testdatabase.h"

#include "widgets/dialogs.h"
#include "worksheets/arajanlat.h"
#include "worksheets/tmunkalapform.h"

#include <QFile>
#include <QPushButton>
#include <QStringList>

// The quote's header and footer choices: exactly one of each, with the
// given rich texts (earlier ones removed).
inline void FejlecLablecBeir(TestDatabase &tdb, const QString &fejlec, const QString &lablec)
{
    tdb.exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes like 'Árajánlat%'"));
    tdb.exec(QStringLiteral("insert into beallitasok (beallitasok_csoport_azon, beallitasok_megnevezes, beallitasok_caption,"
                            " beallitasok_ertek, beallitasok_sorrend, beallitasok_editor) values"
                            " (4, 'Árajánlat fejlécek', 'f', ?, 1, 'RICH'), (5, 'Árajánlat láblécek', 'l', ?, 1, 'RICH')"),
             {fejlec, lablec});
}

// Answers the header picker and then the footer picker with their first rows;
// with `cimek`, their titles are collected there.
inline void FejlecLablecValaszt(QStringList *cimek = nullptr)
{
    AmikorMegnyilik([cimek](TAltalanosBongeszesForm *w) {
        if (cimek)
            *cimek << w->windowTitle();
        AmikorMegnyilik([cimek](TAltalanosBongeszesForm *w2) {
            if (cimek)
                *cimek << w2->windowTitle();
            w2->KivalasztGomb->click();
        }, w);
        w->KivalasztGomb->click();
    });
}

// Prints form `szam` of the window's worksheet into the PDF file `fajl` (an
// older file of that name goes first), header and footer the first rows of
// their pickers. Gives back the text of the file; empty when none was written.
inline QString ArajanlatPdf(TMunkalapForm *ablak, const QString &fajl, const QString &szam)
{
    QFile::remove(fajl);
    ui::Dialogs::setFileAnswers({fajl});
    FejlecLablecValaszt();
    ArajanlatNyomtatasInditas(ablak, QStringLiteral("pdf"), szam);
    if (!QFile::exists(fajl))
        return {};
    return pdfteszt::szoveg(fajl);
}
