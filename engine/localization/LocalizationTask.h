#pragma once

#include "engine/localization/StringTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// An asynchronous step of the string-table service. It completes no earlier than the frame
// after it was asked for, when its owner polls it; a routine waits on it with
// `until([&] { return task->poll(); })`.
class LocalizationTask {
public:
    using Work = std::function<void(LocalizationTask&)>;

    // Asked for in the engine's current frame.
    explicit LocalizationTask(Work work);

    // Runs the work once a later frame has come; true once done.
    bool poll();
    bool done() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The loaded table of a successful table load.
    std::shared_ptr<const StringTable> table() const { return table_; }

    void fail(std::string error) { error_ = std::move(error); }
    void setTable(std::shared_ptr<const StringTable> table) { table_ = std::move(table); }

private:
    std::uint64_t requestFrame_;
    Work work_;
    bool done_ = false;
    std::string error_;
    std::shared_ptr<const StringTable> table_;
};

} // namespace engine
