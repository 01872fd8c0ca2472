#pragma once

namespace db {

class DataSet;

// A data set whose writes are one unit with what its hooks write: a post runs
// its BeforePost hooks and the row's INSERT or UPDATE in one transaction (a
// savepoint inside an open one), a delete its BeforeDelete hooks and the
// DELETE. When the write fails, what the hooks wrote on the same connection
// is rolled back with it and the data set shows again what it showed (still
// in Edit or Insert with the user's values). AfterPost and AfterDelete hooks
// run after the commit. Used where a hook writes a journal row that must
// exist exactly when the change does.
void setWritesInTransaction(DataSet *dataSet, bool on);
bool writesInTransaction(const DataSet *dataSet);

} // namespace db
