#pragma once

#include <QTableView>

#include <functional>

namespace ui {

class GridHeader;

// The table part of a grid: paints group rows across the row (sign, caption,
// value, count and the group summaries under their columns), the empty-grid
// text, and starts editors only where the grid allows it.
class GridTableView : public QTableView
{
    Q_OBJECT

public:
    explicit GridTableView(QWidget *parent = nullptr);

    using QTableView::edit;

    GridHeader *gridHeader() const { return m_header; }
    bool isEditing() const { return state() == EditingState; }
    // Writes an open editor's value and closes it (what leaving the cell does).
    void commitAndClose(QWidget *editor)
    {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Closes an open editor without writing its value (a cancel).
    void closeWithoutCommit(QWidget *editor) { closeEditor(editor, QAbstractItemDelegate::RevertModelCache); }
    // Asked before an editor opens; false keeps the cell closed.
    void setEditGate(std::function<bool(const QModelIndex &)> gate) { m_gate = std::move(gate); }
    // Told of a key typed into a cell whose editor the gate kept closed.
    void setTypingRefused(std::function<void(const QModelIndex &)> handler) { m_typingRefused = std::move(handler); }
    // Left edge where group captions start (the frozen part paints them).
    void setPaintsGroupCaptions(bool on) { m_groupCaptions = on; }
    // The fixed band leaves the empty-grid text to the main part.
    void setPaintsEmptyText(bool on) { m_emptyTextShown = on; }
    // A line on the right edge marks where the fixed band ends.
    void setEdgeLine(bool on) { m_edgeLine = on; }
    int rowSizeHint(int row) const { return sizeHintForRow(row); }
    void setEmptyText(const QString &text) { m_emptyText = text; viewport()->update(); }
    // Expand signs in the row indicator of data rows (rows with detail
    // levels); the unfolded row shows its sign as open.
    void setDetailSigns(bool on, int expandedRow);
    bool hasDetailSigns() const { return m_detailSigns; }
    int expandedDetailRow() const { return m_expandedDetailRow; }
    // Where a row's sign is, in the row indicator's coordinates.
    QRect detailSignRect(int row) const;

signals:
    void groupToggleRequested(int row);
    void detailToggleRequested(int row);
    void expandKey(bool expand);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void handleKey(QKeyEvent *e);

    GridHeader *m_header;
    std::function<bool(const QModelIndex &)> m_gate;
    std::function<void(const QModelIndex &)> m_typingRefused;
    bool m_groupCaptions = true;
    bool m_emptyTextShown = true;
    bool m_edgeLine = false;
    QString m_emptyText;
    bool m_detailSigns = false;
    int m_expandedDetailRow = -1;
};

} // namespace ui
