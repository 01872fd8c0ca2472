#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QHBoxLayout;

namespace ui {

// The group-by box above a grid: the prompt while nothing is grouped, else
// one button per grouping column (outermost first). Column headers dropped on
// it group by that column; a button's menu removes its grouping.
class GridGroupBox : public QFrame
{
    Q_OBJECT

public:
    explicit GridGroupBox(QWidget *parent = nullptr);

    // Fields and captions of the grouping columns, outermost first.
    void setGroups(const QList<QPair<QString, QString>> &groups);
    QString promptText() const;
    // How well the prompt stands out from the box (contrast ratio, 1 to 21).
    double promptContrast() const;

signals:
    void groupRequested(const QString &field, int position);
    void ungroupRequested(const QString &field);
    void expandAllRequested();
    void collapseAllRequested();

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    // The prompt in a colour readable on the box's background, whatever the skin.
    void updatePromptColour();

    QLabel *m_prompt;
    QHBoxLayout *m_layout;
    QList<QWidget *> m_buttons;
};

} // namespace ui
