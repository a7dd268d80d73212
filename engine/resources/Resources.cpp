/*
 * Turns paths relative to one root folder into files and reads them whole, on the calling thread
 * or in the background. Single-file calls go through locate(), which checks the path with
 * safeJoin() and can fill in a missing extension; folder calls use safeJoin() alone. Nothing read
 * is cached, so asking twice reads the disk twice.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>

namespace engine {

namespace {

std::optional<Bytes> readFile(const std::filesystem::path& file) {
    // Opened at the end so that tellg() below gives the file's size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // One read of the whole file: sounds and music are megabytes, too many to take a byte at a time.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    Bytes bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    // A file that shrank since it was measured gives nothing, not a partial result. An empty file
    // succeeds with zero bytes, which differs from nullopt.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

} // namespace

ResourceRequest::ResourceRequest(std::string path, std::future<std::optional<Bytes>> pending)
    : path_(std::move(path)), pending_(std::move(pending)) {}

bool ResourceRequest::done() const {
    // taken_ is tested first because get() leaves the future without a state, and waiting on it
    // then is undefined. The zero wait makes this a poll.
    return taken_ || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::optional<Bytes>& ResourceRequest::bytes() {
    if (!taken_) {
        // A future gives its value once, so it is kept in result_ for later calls.
        result_ = pending_.get();
        taken_ = true;
    }
    return result_;
}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::defaultRoot() {
    std::error_code ec;
    // On Linux this link names the running binary, so the result does not depend on the working
    // directory unless the link cannot be read.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : exe.parent_path()) / "content";
}

Resources& Resources::shared() {
    static Resources content(defaultRoot());
    return content;
}

std::optional<std::filesystem::path> Resources::safeJoin(std::string_view path) const {
    const std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Compared part by part: "a..b" is an ordinary name, while "a/../b" is refused even though it
    // would end up inside the root.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return root_ / relative;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view path) const {
    const auto file = safeJoin(path);
    if (!file) {
        Log::warning("resource path \"" + std::string(path) + "\" leaves the content folder");
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(*file, ec)) return file;
    // A path with an extension must match exactly: "Splash.wav" never finds "Splash.ogg".
    if (file->has_extension()) return std::nullopt;
    // Without an extension: the first file of that name, in name order.
    const std::string stem = file->filename().string();
    std::vector<std::filesystem::path> matches;
    // If the folder cannot be opened, ec is set and the loop has no entries.
    for (const auto& entry : std::filesystem::directory_iterator(file->parent_path(), ec)) {
        if (entry.is_regular_file() && entry.path().stem() == stem) matches.push_back(entry.path());
    }
    if (matches.empty()) return std::nullopt;
    // Directory order is unspecified, so the smallest path is taken: of "Splash.ogg" and
    // "Splash.wav", always the first.
    return *std::min_element(matches.begin(), matches.end());
}

std::optional<Bytes> Resources::readBytes(std::string_view path) const {
    const auto file = locate(path);
    return file ? readFile(*file) : std::nullopt;
}

std::optional<std::string> Resources::readText(std::string_view path) const {
    const auto bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<ResourceRequest> Resources::loadAsync(std::string path) const {
    // The file is found now, on the calling thread; only the reading goes to the background.
    const auto file = locate(path);
    // The async policy matters: a deferred task would never report ready, so done() would stay
    // false. The path is captured by value, so the task does not use this object.
    auto pending = std::async(std::launch::async, [file] { return file ? readFile(*file) : std::nullopt; });
    return std::make_shared<ResourceRequest>(std::move(path), std::move(pending));
}

std::vector<std::string> Resources::list(std::string_view folder) const {
    std::vector<std::string> names;
    const auto dir = safeJoin(folder);
    std::error_code ec;
    if (!dir) return names;
    for (const auto& entry : std::filesystem::directory_iterator(*dir, ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> Resources::listAll(std::string_view folder) const {
    std::vector<std::string> paths;
    const auto dir = safeJoin(folder);
    std::error_code ec;
    if (!dir) return paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*dir, ec)) {
        // Made relative to the root, not to `folder`, so a result such as "Sounds/Splash.wav" can
        // be passed back to readBytes().
        if (entry.is_regular_file()) paths.push_back(entry.path().lexically_relative(root_).generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::pair<std::string, Bytes>> Resources::loadAll(std::string_view folder) const {
    std::vector<std::pair<std::string, Bytes>> loaded;
    for (const std::string& path : listAll(folder)) {
        // A file that cannot be read is left out, so the result can be shorter than listAll's.
        if (auto bytes = readFile(root_ / path)) loaded.emplace_back(path, std::move(*bytes));
    }
    return loaded;
}

} // namespace engine
