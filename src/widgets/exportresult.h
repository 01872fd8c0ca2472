#pragma once

#include <QString>

namespace ui {

// Outcome of writing an export or a print file. A cancelled or failed write
// leaves no file behind; message is the text shown to the user.
struct ExportResult {
    enum class Status { Ok, Failed, Cancelled };

    Status status = Status::Ok;
    QString fileName; // the finished file (Ok only)
    QString message;  // Hungarian, for Failed and Cancelled

    bool ok() const { return status == Status::Ok; }
    bool cancelled() const { return status == Status::Cancelled; }

    static ExportResult done(const QString &file) { return {Status::Ok, file, {}}; }
    static ExportResult failed(const QString &text) { return {Status::Failed, {}, text}; }
    static ExportResult cancel();
};

} // namespace ui
