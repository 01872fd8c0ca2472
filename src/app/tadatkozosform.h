#pragma once

#include <QObject>
#include <QString>

// Shared resources of the windows: image lists, the named grid style sheets
// and the run-time style repository, looked up by name. The looks apply to
// the whole application, so its skin-name field needs no action of its own.
class TAdatKozosForm : public QObject
{
    Q_OBJECT
public:
    explicit TAdatKozosForm(QObject *parent = nullptr);
    ~TAdatKozosForm() override;

    QString SkinNev;
};

inline TAdatKozosForm *AdatKozosForm = nullptr;
