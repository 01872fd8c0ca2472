#include "ablakpozicio.h"

void FormPozicioMent(QWidget *, const QString &) {}
void FormPozicioBetolt(QWidget *, const QString &) {}
void FormPozicioTorol(QWidget *, const QString &) {}
void GridPozicioMent(QWidget *, const QString &) {}
void GridPozicioBetolt(QWidget *, const QString &) {}
void GridPozicioTorol(QWidget *, const QString &) {}
void GridPozicioIniMent(QWidget *, const QString &) {}
void GridPozicioIniBetolt(QWidget *, const QString &) {}
void FormBeallitasMent(QWidget *, const QString &) {}
void FormBeallitasBetolt(QWidget *, const QString &) {}
void FormBeallitasTorol(QWidget *, const QString &) {}
void ViewBeallitasMent(QWidget *, const QString &) {}
void ViewBeallitasBetolt(QWidget *, const QString &) {}
void ViewBeallitasTorol(QWidget *, const QString &) {}
void OsszesitoKeszit(ui::DataGrid *, int, const QString &, const QString &, int, ui::GridSummary::Kind) {}
