#pragma once

namespace engine {

// For headers that only declare a record's `fields()`: the table, and with it the JSON
// library, is included by the sources that read or write the record.
template <class T>
class RecordTable;

} // namespace engine
