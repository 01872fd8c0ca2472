#pragma once

// The rich-text notepad: a ribbon-style editor of one text field of a data
// set. The value is kept as Qt's rich-text HTML (what the quote print reads).

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextDocument>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace db { class DataSource; }
namespace ui {
class DbNavigator;
class DbRichEdit;
class Ribbon;
}

class TFormRibbonNotePad : public QDialog
{
    Q_OBJECT

public:
    explicit TFormRibbonNotePad(QWidget *parent = nullptr);

    // Binds the editor and the navigator to the field of the data source.
    void Kot(db::DataSource *forras, const QString &mezo);

    ui::Ribbon *Ribbon = nullptr;
    ui::DbRichEdit *Szerkeszto = nullptr;
    ui::DbNavigator *Navigator = nullptr;
    QLabel *SorPanel = nullptr;   // " Line: %3d "
    QLabel *OszlopPanel = nullptr; // " Row: %3d "
    QFontComboBox *BetuTipusValaszto = nullptr;
    QComboBox *MeretValaszto = nullptr;

    // --- clipboard and undo
    void Kivag();
    void Masol();
    void Beilleszt();
    void Kitorol();
    void MindetKijelol();
    // Undoes the last n actions (fewer when there are fewer).
    void Visszavon(int db = 1);
    // The entries of the undo list: "Undo 1 Action", "Undo 2 Actions" ...,
    // up to the steps there are (at most VisszavonasListaHossz), then "Cancel".
    QStringList VisszavonasLista() const;
    static constexpr int VisszavonasListaHossz = 25;

    // --- find and replace (the dialogs call these)
    // Selects the next hit after the selection (backward: before it); false
    // and the "not found" message when there is none.
    bool Keres(const QString &szoveg, QTextDocument::FindFlags jelzok);
    // Replaces the selection when it is the searched text, then finds the next.
    bool Csere(const QString &mit, const QString &mire, QTextDocument::FindFlags jelzok);
    // Replaces every hit in the whole text as one undo step and reports the count.
    int MindetCserel(const QString &mit, const QString &mire, QTextDocument::FindFlags jelzok);
    void KeresesAblak();
    void CsereAblak();

    // --- character and paragraph formatting of the selection
    void BetuTipus(const QString &csalad);
    void Meret(double pont);
    void Felkover(bool be);
    void Dolt(bool be);
    void Alahuzott(bool be);
    void BetuSzin(const QColor &szin); // an invalid colour: the default colour
    void Felsorolas(bool be);
    void Igazitas(Qt::Alignment igazitas);
    // Protected text cannot be changed in the editor; kept as a text property.
    void Vedett(bool be);
    // Locks the whole editor (read-only) or unlocks it.
    void Zarolt(bool be);
    bool IsZarolt() const { return m_zarolt; }
    // A value the user may not change: locked for good, "Locked" disabled.
    void CsakOlvashato(bool be);

    // --- printing through the print dialog of the report engine
    bool Nyomtat();

    // --- file commands of the application menu ("Fájl"). The text of a file
    // takes the place of the editor's text as one undoable step: the field
    // holds it as an edit, posted or dropped as any other. There is no RTF
    // reader or writer here: formatted text goes to and from HTML files,
    // plain text to and from text files. The dialogs start in the program's
    // folder; an empty name asks for one.
    QToolButton *FajlGomb = nullptr;
    QMenu *FajlMenu = nullptr;
    // "&New": an empty text.
    bool UjSzoveg();
    // "&Open": an HTML or text file (by its content) in place of the text.
    bool FajlMegnyit(const QString &fajl = {});
    // "&Save": the file last opened or saved, else asks (formatted text).
    bool FajlMent();
    // "&Rich Text Format" (formatted text as HTML) and "&Text" (plain text).
    bool FajlMentFormazott(const QString &fajl = {});
    bool FajlMentSzoveg(const QString &fajl = {});
    // The recently used files, newest first (kept in the program's folder).
    static QStringList LegutobbiFajlok();
    static constexpr int LegutobbiFajlokSzama = 8;

    // Deals with an unposted edit (the warning question); true when the
    // window may close. Every way of closing goes through it.
    bool Bezarhato();
    void Bezar();

    static QString Kerdes();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *e) override;

public slots:
    void reject() override;

private:
    void ribbonEpit();
    void fajlMenuEpit();
    void fajlMenuFrissit();
    bool szovegCsere(const QString &szoveg, bool html);
    bool fajlIr(const QString &fajl, const QByteArray &tartalom);
    static void legutobbiFelvesz(const QString &fajl);
    QString m_fajl; // the file last opened or saved
    QMenu *szinMenu();
    void formatum(const class QTextCharFormat &f);
    void kijelolesKovet();
    void statuszFrissit();
    bool vedettetErint() const;

    QPointer<QWidget> m_keresAblak;
    QPointer<QWidget> m_csereAblak;
    bool m_zarolt = false;
    bool m_kovet = false;  // the controls follow the selection: no formatting then
    bool m_csakOlvashato = false;
    int m_undoLepesek = 0;
    bool m_bezar = false; // closing after the question was dealt with
    QToolButton *m_szinGomb = nullptr;
};

// The open notepad (null when none).
extern QPointer<TFormRibbonNotePad> FormRibbonNotePad;

// Opens the notepad modally on the field of the data source with the caption;
// the size is set when the width is not 0. The data set keeps what was
// posted; an unposted edit is asked about when the notepad closes.
// A read-only value (csakOlvashato) is shown and printed but cannot be changed.
void RichTextSzerkesztes(const QString &caption, const QString &mezo, db::DataSource *forras, int magassag,
                         int szelesseg, bool csakOlvashato = false);
