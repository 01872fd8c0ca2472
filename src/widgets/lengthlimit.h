#pragma once

#include <QString>

class QLineEdit;

namespace db {
class DataSet;
}

namespace ui {

// A line edit that holds at most `characters` characters (as the server
// counts them; 0 or less: no limit). Typing past the limit is refused with a
// beep and a tip that says so, a paste that would not fit is not inserted at
// all (never cut to fit), and a value set from code is shown whole. The
// edit's own maximum length is lifted, so nothing is cut at 32 767 either.
// An edit that has a validator of another kind keeps it (only the maximum
// length is lifted).
void limitLength(QLineEdit *edit, int characters);

// The limit of a text field of a data set (its column's length); no limit
// for a field that has none or is not there.
void limitToField(QLineEdit *edit, const db::DataSet *dataSet, const QString &field);

// The number of characters the edit takes: its limit, or its own maximum
// length where it has none.
int lengthLimit(const QLineEdit *edit);

// The last refusal the edit gave (for tests; empty when none).
QString lastLengthRefusal(const QLineEdit *edit);

} // namespace ui
