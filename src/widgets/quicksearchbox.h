#pragma once

#include <QLineEdit>

#include <functional>

namespace ui {

// A line edit for incremental search. Every change of the text runs the
// window's search; a text that finds nothing beeps and loses characters from
// its end until it finds something again, so the box always shows what was
// found. Text the window puts in or takes out quietly does not search.
class QuickSearchBox : public QLineEdit
{
    Q_OBJECT

public:
    // Searches for the text; false when nothing matches. An emptied box
    // searches too (a filter is lifted), whatever it answers.
    using Search = std::function<bool(const QString &text)>;

    explicit QuickSearchBox(QWidget *parent = nullptr);

    void setSearch(Search search) { m_search = std::move(search); }
    // Empties (or fills) the box without searching.
    void clearQuietly() { setTextQuietly(QString()); }
    void setTextQuietly(const QString &text);

Q_SIGNALS:
    // The text that found nothing, before it was shortened.
    void refused(const QString &text);

private:
    void changed(const QString &text);

    Search m_search;
    bool m_quiet = false;
};

} // namespace ui
