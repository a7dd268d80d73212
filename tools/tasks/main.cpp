// The task list's packer and reader.
//   tasks_tool pack TASKS.json OUT   writes the "tasks" resource; exits 1 on a refused list
//   tasks_tool read FILE             prints a "tasks" file as JSON through the game's own
//                                    reader and binder; exits 2 on a malformed file
#include "game/progress/TutorialDataListBinder.h"
#include "tools/tasks/TaskListJson.h"
#include "tools/tasks/TasksWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

// An empty file yields an empty string; nullopt means it could not be opened. Binary mode keeps
// the bytes unchanged, which the packed format needs.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The list is parsed in full before anything is written, so a refused list leaves an existing
// target as it was.
int Pack(const std::string& source, const std::string& target) {
    const auto text = ReadFile(source);
    if (!text) {
        std::cerr << source << ": cannot be read\n";
        return 1;
    }
    const tools::TaskListParse parse = tools::ParseTaskList(*text);
    if (!parse.error.empty()) {
        std::cerr << source << ": " << parse.error << "\n";
        return 1;
    }
    const std::vector<std::uint8_t> bytes = tools::WriteTasks(parse.tasks);
    std::error_code ec;
    // ec is not tested here: a bare file name has no parent to create, and a folder that could not
    // be made shows up when the temporary file fails to open.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    // Written beside the target and renamed at the end, so a failed write does not leave a
    // half-written target.
    const std::string temporary = target + ".tmp";
    {
        // The enclosing block closes the stream before the rename. A failed open or write stays in
        // the stream state, so the single test after flush catches both.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << temporary << ": cannot be written\n";
            return 1;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::cerr << target << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}

// Standard output receives the JSON only after the whole file has been read and bound; errors go
// to standard error.
int Read(const std::string& path) {
    const auto text = ReadFile(path);
    if (!text) {
        std::cerr << path << ": cannot be read\n";
        return 2;
    }
    const std::vector<std::uint8_t> bytes(text->begin(), text->end());
    const game::TutorialDataListRead read = game::ReadTutorialDataList(bytes);
    if (!read.ok()) {
        std::cerr << path << ": " << read.error.describe() << "\n";
        return 2;
    }
    std::cout << tools::TaskListJson(read) << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The argument count must match exactly; anything else falls through to the usage text and
    // exit code 2.
    if (args.size() == 3 && args[0] == "pack") return Pack(args[1], args[2]);
    if (args.size() == 2 && args[0] == "read") return Read(args[1]);
    std::cerr << "usage: tasks_tool pack TASKS.json OUT | tasks_tool read FILE\n";
    return 2;
}
