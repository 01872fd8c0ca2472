#pragma once

#include <QtGlobal>

// Applies the user's general rights (own and through its groups) to the main
// window's actions (right number = the action's Tag). With the setting
// "TiltottMenuPontElrejtese" starting with "1" an action without a right is
// hidden (and disabled) and a granted one shown; otherwise, missing setting
// included, it is only greyed out and its visibility kept.
void MenuJogokAlkalmaz(qint32 felhasznaloAzon);
