#pragma once

#include <QHash>
#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QSet>

#include <QLineEdit>

namespace ui {

// Column header of a grid: an optional band row above the captions, the
// captions with a filter drop-down arrow, and an optional filter row of
// editors under them. A caption dragged upwards out of the header starts a
// drag that the group-by box accepts.
class GridHeader : public QHeaderView
{
    Q_OBJECT

public:
    struct Band {
        QString caption;
        bool fixed = false;
    };

    static const char *columnMimeType();

    explicit GridHeader(QWidget *parent = nullptr);

    void setBands(const QList<Band> &bands, const QHash<int, int> &bandOfSection);
    int bandRowHeight() const;
    void setFilterRowVisible(bool on);
    bool isFilterRowVisible() const { return m_filterRow; }
    void setFilterText(int logical, const QString &text);
    QString filterText(int logical) const;
    QLineEdit *filterEditor(int logical) const { return m_editors.value(logical); }
    void setFilterActive(int logical, bool on);
    void setFilterButtonsVisible(bool on) { m_filterButtons = on; viewport()->update(); }
    // Field names by section, for drags.
    void setFieldNames(const QHash<int, QString> &names) { m_fieldNames = names; }
    void setDragToGroupEnabled(bool on) { m_dragToGroup = on; }
    // Sections that show no field (button columns): no filter arrow and no
    // filter editor.
    void setPlainSections(const QSet<int> &sections);
    // Tool tips of sections (header hints).
    void setHints(const QHash<int, QString> &hints) { m_hints = hints; }

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;
    // Where the drop-down arrow of a section is, in viewport coordinates.
    QRect filterButtonRect(int logical) const;
    void layoutEditors();

signals:
    void filterTextEdited(int logical, const QString &text);
    void filterButtonClicked(int logical, const QPoint &globalPos);
    void columnDragStarted(const QString &field);
    void columnDragFinished();

protected:
    void paintEvent(QPaintEvent *e) override;
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void updateGeometries() override;

private:
    void rebuildEditors();
    int filterRowHeight() const;

    QList<Band> m_bands;
    QHash<int, int> m_bandOf;
    bool m_filterRow = false;
    bool m_filterButtons = true;
    bool m_dragToGroup = true;
    QHash<int, QPointer<QLineEdit>> m_editors;
    QHash<int, bool> m_active;
    QHash<int, QString> m_fieldNames;
    QHash<int, QString> m_hints;
    QSet<int> m_plain;
    int m_pressSection = -1;
    QPoint m_pressPos;
    bool m_dragging = false;
};

} // namespace ui
