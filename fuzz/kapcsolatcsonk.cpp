// The placeholder target runs without a server: no connection.
#include "data/kapcsolat.h"

QSqlDatabase MyConnection()
{
    return {};
}
