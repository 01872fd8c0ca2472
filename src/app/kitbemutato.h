#pragma once

#include <QDialog>

class QTabWidget;

// Developer tool (not in the menus; "fumaro --kit-bemutato"): the kit's
// controls on the demo database with their features switched on.
class TKitBemutatoForm : public QDialog
{
    Q_OBJECT
public:
    explicit TKitBemutatoForm(QWidget *parent = nullptr);
    QTabWidget *lapok() const { return m_lapok; }

private:
    QTabWidget *m_lapok = nullptr;
};
