#pragma once

namespace db {

class DataSet;

// Called from a data set's aboutToPost() by a bound editor whose typed text
// cannot be stored (it has said why): the post under way returns without
// writing, the edit kept, as when a hook refuses it.
void refusePost(DataSet *dataSet);

} // namespace db
