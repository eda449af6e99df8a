/*
 * Finds, loads and caches assets whose types are erased to std::type_index and shared_ptr<void>.
 * Both the single lookup and the directory scan go through LoadFile, which either caches the asset
 * or records the faults and marks the file as failed. CheckFiles runs the same scan for each type
 * that has loaders, with logging held back.
 */
#include "engine/resources/ResourceStore.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <system_error>

namespace engine {

std::shared_ptr<void> ResourceStore::LoadFile(std::type_index type, const std::string& name,
                                              const Loader& loader, const std::filesystem::path& path) {
    // A file that failed once is not read again: its faults are reported once.
    if (_failedFiles.count(path.string()) != 0) {
        return nullptr;
    }
    ContentResult<std::shared_ptr<void>> loaded = loader.load(path);
    std::vector<ContentError> errors = loaded.errors();
    // A loader may report success and still return null; that is turned into a fault so that null
    // never enters the cache from a file.
    if (loaded.ok() && loaded.value() == nullptr) {
        errors.push_back({path.string(), "", "the loader made nothing of it"});
    }
    if (!errors.empty()) {
        _failedFiles.insert(path.string());
        for (ContentError& error : errors) {
            if (error.file.empty()) {
                error.file = path.string();
            }
            if (!_checking) {
                Log::Error("Resources -> " + error.Message());
            }
            _errors.push_back(std::move(error));
        }
        return nullptr;
    }
    _assets[Key{type, name}] = loaded.value();
    return loaded.value();
}

// The assets returned by each scan are dropped here; what counts is what LoadFile caches and adds
// to _errors. Faults from earlier loads are in the result as well.
const std::vector<ContentError>& ResourceStore::CheckFiles() {
    std::vector<std::type_index> types;
    for (const auto& [type, loaders] : _loaders) {
        types.push_back(type);
    }
    _checking = true; // the caller reports what is found
    for (std::type_index type : types) {
        LoadAllErased(type);
    }
    _checking = false;
    return _errors;
}

// The cache comes first, so an asset added by code hides a file of the same name. After that,
// extensions are tried in the order they were registered, and the first existing file decides: if
// it fails to load, no further extension is tried.
std::shared_ptr<void> ResourceStore::LoadErased(std::type_index type, const std::string& name) {
    auto it = _assets.find(Key{type, name});
    if (it != _assets.end()) {
        return it->second;
    }
    auto loaders = _loaders.find(type);
    if (loaders == _loaders.end() || _root.empty() || name.find("..") != std::string::npos) {
        return nullptr;
    }
    for (const Loader& loader : loaders->second) {
        std::filesystem::path path = _root / (name + loader.extension);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            return LoadFile(type, name, loader, path);
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<void>> ResourceStore::LoadAllErased(std::type_index type) {
    auto loaders = _loaders.find(type);
    std::error_code ec;
    if (loaders != _loaders.end() && !_root.empty() && std::filesystem::is_directory(_root, ec)) {
        for (auto entry = std::filesystem::recursive_directory_iterator(_root, ec);
             !ec && entry != std::filesystem::recursive_directory_iterator(); entry.increment(ec)) {
            if (!entry->is_regular_file(ec)) {
                continue;
            }
            const std::filesystem::path& path = entry->path();
            for (const Loader& loader : loaders->second) {
                if (path.extension().string() != loader.extension) {
                    continue;
                }
                // Below the root, "audio/Coins.wav" becomes "audio/Coins", the same key that a
                // single load uses.
                std::filesystem::path relative = std::filesystem::relative(path, _root, ec);
                relative.replace_extension();
                const std::string name = relative.generic_string();
                if (_assets.find(Key{type, name}) == _assets.end()) {
                    LoadFile(type, name, loader, path);
                }
            }
        }
    }
    std::vector<std::shared_ptr<void>> all;
    // Key sorts by type and then by name, which gives the name order; assets added by code are
    // included.
    for (auto& [key, asset] : _assets) {
        if (key.type == type) {
            all.push_back(asset);
        }
    }
    return all;
}

} // namespace engine
