#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace ui {

// Shows what the SQL monitor reports while it is open (start option "mon11").
class SqlMonitorWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SqlMonitorWindow(QWidget *parent = nullptr);
    ~SqlMonitorWindow() override;

    QString contents() const;

private:
    QPlainTextEdit *m_text;
};

} // namespace ui
