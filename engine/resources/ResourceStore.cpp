#include "engine/resources/ResourceStore.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <system_error>

namespace engine {

std::shared_ptr<void> ResourceStore::LoadFile(std::type_index type, const std::string& name,
                                              const Loader& loader, const std::filesystem::path& path) {
    std::shared_ptr<void> asset = loader.load(path);
    WARDEN_FAIL_IF(asset == nullptr, Error, Resources, "cannot load '" + path.string() + "'", nullptr);
    _assets[Key{type, name}] = asset;
    return asset;
}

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
    for (auto& [key, asset] : _assets) {
        if (key.type == type) {
            all.push_back(asset);
        }
    }
    return all;
}

} // namespace engine
