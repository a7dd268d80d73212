#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// A background load of one resource; poll done() once a frame, then take the bytes.
class ResourceRequest {
public:
    ResourceRequest(std::string path, std::future<std::optional<Bytes>> pending);

    const std::string& path() const { return path_; }
    bool done() const;
    // Waits if not done; empty when the resource is missing or unreadable.
    const std::optional<Bytes>& bytes();

private:
    std::string path_;
    mutable std::future<std::optional<Bytes>> pending_;
    std::optional<Bytes> result_;
    bool taken_ = false;
};

// Read-only access to the authored content shipped beside the binary ("content/"). Paths are
// relative, '/'-separated ("Sounds/Splash.wav"); a path without an extension finds the file
// of that name with any extension ("Passports/Speargun" -> "Passports/Speargun.json").
// Paths that would leave the content folder (absolute, or with "..") find nothing.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // <folder of the running binary>/content.
    static std::filesystem::path defaultRoot();
    // The running game's content, at the default root.
    static Resources& shared();

    const std::filesystem::path& root() const { return root_; }

    // The file a resource path names, or nothing.
    std::optional<std::filesystem::path> locate(std::string_view path) const;
    bool exists(std::string_view path) const { return locate(path).has_value(); }
    std::optional<Bytes> readBytes(std::string_view path) const;
    std::optional<std::string> readText(std::string_view path) const;
    std::shared_ptr<ResourceRequest> loadAsync(std::string path) const;

    // Names of the files and folders directly in `folder`, sorted by byte order.
    std::vector<std::string> list(std::string_view folder) const;
    // Paths of every file under `folder` and its subfolders, sorted by byte order.
    std::vector<std::string> listAll(std::string_view folder) const;
    // Every file under `folder`, in listAll's order.
    std::vector<std::pair<std::string, Bytes>> loadAll(std::string_view folder) const;

private:
    std::optional<std::filesystem::path> safeJoin(std::string_view path) const;

    std::filesystem::path root_;
};

} // namespace engine
