#pragma once

#include <QDialog>

// The reusable single-field editor; made once at start-up. Its controls are
// built by its callers at run time.
class TFormAltalanosEgyMezotSzerkeszt : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAltalanosEgyMezotSzerkeszt(QWidget *parent = nullptr);
    ~TFormAltalanosEgyMezotSzerkeszt() override;
};

inline TFormAltalanosEgyMezotSzerkeszt *FormAltalanosEgyMezotSzerkeszt = nullptr;
