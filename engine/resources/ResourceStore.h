#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/resources/ContentError.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// Assets by name and type. Fed by code (Add) and by files under an asset root, read by
// loaders registered per type and file extension. A file asset's name is its path below the
// root without the extension, with '/' separators ("audio/Coins").
//
// A loader hands back the asset or the faults of its file (ContentResult). A file that fails
// is logged once with its place and what is wrong, kept in contentErrors(), and reads as no
// asset; the front end's start-up check (CheckFiles) turns such faults into a clear exit.
class ResourceStore : public EngineSystem {
public:
    template <class T>
    using FileLoader = std::function<ContentResult<std::shared_ptr<T>>(const std::filesystem::path&)>;

    template <class T> void Add(const std::string& name, std::shared_ptr<T> asset) {
        _assets[Key{typeid(T), name}] = std::static_pointer_cast<void>(std::move(asset));
    }
    template <class T> void RegisterFileLoader(const std::string& extension, FileLoader<T> loader) {
        _loaders[typeid(T)].push_back({extension,
                                       [loader = std::move(loader)](const std::filesystem::path& p)
                                           -> ContentResult<std::shared_ptr<void>> {
                                           ContentResult<std::shared_ptr<T>> loaded = loader(p);
                                           if (!loaded.ok()) {
                                               return loaded.errors();
                                           }
                                           return std::static_pointer_cast<void>(loaded.value());
                                       }});
    }
    void SetAssetRoot(std::filesystem::path root) { _root = std::move(root); }
    const std::filesystem::path& assetRoot() const { return _root; }

    // The asset, loaded from its file on first request; null (no log) when there is none.
    template <class T> std::shared_ptr<T> Load(const std::string& name) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), name));
    }
    // Every asset of the type, files included, ordered by name.
    template <class T> std::vector<std::shared_ptr<T>> LoadAll() {
        std::vector<std::shared_ptr<T>> all;
        for (auto& erased : LoadAllErased(typeid(T))) {
            all.push_back(std::static_pointer_cast<T>(erased));
        }
        return all;
    }

    // Reads every file under the asset root that a registered loader takes (keeping what
    // loads, as Load would) and returns every fault found so far, in the order found. Empty
    // when all content is sound. Logs nothing: the caller reports the faults.
    const std::vector<ContentError>& CheckFiles();
    // The faults of every file that failed to load, in the order found.
    const std::vector<ContentError>& contentErrors() const { return _errors; }

private:
    struct Key {
        std::type_index type;
        std::string name;
        bool operator<(const Key& o) const { return type != o.type ? type < o.type : name < o.name; }
    };
    struct Loader {
        std::string extension;
        std::function<ContentResult<std::shared_ptr<void>>(const std::filesystem::path&)> load;
    };
    std::shared_ptr<void> LoadErased(std::type_index type, const std::string& name);
    std::vector<std::shared_ptr<void>> LoadAllErased(std::type_index type);
    std::shared_ptr<void> LoadFile(std::type_index type, const std::string& name, const Loader& loader,
                                   const std::filesystem::path& path);

    std::filesystem::path _root;
    std::map<Key, std::shared_ptr<void>> _assets;
    std::map<std::type_index, std::vector<Loader>> _loaders;
    std::vector<ContentError> _errors;
    std::set<std::string> _failedFiles;
    bool _checking = false;
};

} // namespace engine
