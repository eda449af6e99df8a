/*
 * Turns level JSON into a Level and a Level into scene objects, and lists, renames or prints the
 * contents of a raw level document. Reading goes depth first through ReadNode and ReadNodes, which
 * share one ReadState; references are checked after the last node, and a Level comes back only
 * when no fault was collected. Building runs in passes over the finished tree: create the objects,
 * run the builders, run the deferred work, deactivate. The document functions work on the JSON
 * itself and pass over malformed nodes without reporting them.
 */
#include "game/level/LevelLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogText.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/level/LevelBuild.h"

#include <fstream>
#include <map>
#include <sstream>

namespace prison {

namespace {

constexpr int kFormat = 1;

// Shared by the whole recursive read. Both name maps are filled with emplace, which leaves an
// existing entry alone, so a repeated name keeps the path of its first node.
struct ReadState {
    const LevelVocabulary* vocabulary;
    LevelFaults* faults;
    std::multimap<std::string, std::string> references; // name -> path of the use
    std::map<std::string, std::string> nodeNames;       // name -> path of its first node
    std::map<std::string, std::string> identityKeys;    // key -> path of its first node
};

std::shared_ptr<const LevelSettings> ReadSettings(const LevelJson& json, ReadState& state) {
    auto settings = std::make_shared<LevelSettings>();
    settings->PlayerTemplate = json.String("player");
    if (!settings->PlayerTemplate.empty() &&
        state.vocabulary->templates.count(settings->PlayerTemplate) == 0) {
        json.Fault("player", "unknown template \"" + settings->PlayerTemplate + "\"");
    }
    settings->SecondsTermImprisonment = json.Float("SecondsTermImprisonment", 10.0f, kPositive);
    settings->MinActionDelay = json.Float("MinActionDelay", 5.0f, kNotNegative);
    settings->MaxActionDelay = json.Float("MaxActionDelay", 15.0f, kNotNegative);
    // Equal bounds pass; a maximum of 3 against a minimum of 5 is a fault.
    if (settings->MaxActionDelay < settings->MinActionDelay) {
        json.Fault("MaxActionDelay", "is below MinActionDelay");
    }
    settings->CellLevelRewardPerPrisoner = json.IntArray("CellLevelRewardPerPrisoner", kNotNegative, true);
    return settings;
}

// Declared ahead because ReadNode and ReadNodes call each other.
void ReadNodes(const LevelJson& parent, const std::string& key, bool required, std::vector<LevelNode>& out,
               ReadState& state);

// Reads one node and everything below it. An unknown kind is a fault but does not stop the read:
// the common fields and the children are still checked, so one run can report faults further down
// as well.
LevelNode ReadNode(const LevelJson& json, ReadState& state) {
    LevelNode node;
    node.path = json.path();
    node.kind = json.String("kind");
    const LevelKindTable& kinds = *state.vocabulary->kinds;
    auto kind = kinds.find(node.kind);
    if (kind == kinds.end() && !node.kind.empty()) {
        json.Fault("kind", "unknown kind \"" + node.kind + "\"");
    }
    const bool saveable = kind != kinds.end() && !kind->second.saveableTag.empty();
    // A plain node can fall back on its kind as its name. A saveable one gets no such fallback,
    // since its name is a save key and two unnamed nodes of one kind would end up sharing it.
    node.name = json.String("name", saveable ? std::nullopt : std::optional<std::string>(node.kind));
    node.position = json.Vec3("position", glm::vec3(0.0f));
    node.yawDegrees = json.Float("yaw", 0.0f);
    node.active = json.Bool("active", true);

    // Names of all kinds are recorded, and repeats among plain nodes are accepted; only identity
    // keys must be unique.
    if (!node.name.empty()) {
        state.nodeNames.emplace(node.name, node.path);
    }
    if (saveable && !node.name.empty()) {
        // When the key is taken, emplace returns the existing entry, so `first->second` is the
        // path of the earlier node.
        auto [first, added] = state.identityKeys.emplace(node.name, node.path);
        if (!added) {
            json.Fault("name", "identity key \"" + node.name + "\" is already used at " + first->second +
                                   " (both would read and write the same saved progress)");
        }
    }
    if (kind != kinds.end()) {
        // The reader writes into the shared reference map, which is why references from every
        // depth can be checked together at the end.
        LevelNodeReader reader(json, state.vocabulary->templates, state.references);
        node.build = kind->second.read(reader);
    }
    ReadNodes(json, "children", false, node.children, state);
    return node;
}

void ReadNodes(const LevelJson& parent, const std::string& key, bool required, std::vector<LevelNode>& out,
               ReadState& state) {
    for (const LevelJson& child : parent.Objects(key, required)) {
        out.push_back(ReadNode(child, state));
    }
}

// Creates the parent before its children, which need it as their parent object. `made` ends up in
// the same parent-first order and points into the Level, so the Level must stay alive and
// unchanged until building ends.
void BuildNode(const LevelNode& node, engine::GameObject* parent, LevelBuild& build,
               std::vector<std::pair<const LevelNode*, engine::GameObject*>>& made) {
    engine::GameObject& object = build.scene().CreateObject(node.name, parent);
    object.transform().SetLocalPosition(node.position);
    object.transform().SetLocalEulerAngles({0.0f, node.yawDegrees, 0.0f});
    build.Register(node.name, object);
    made.emplace_back(&node, &object);
    for (const LevelNode& child : node.children) {
        BuildNode(child, &object, build, made);
    }
}

// Collects saveable nodes parent first, as pointers into the document, which must therefore
// outlive `found`. A node of an unknown or untagged kind is not collected itself, but its children
// are still searched.
void CollectSaveables(const LevelDocument& nodes, const LevelKindTable& kinds,
                      std::vector<std::pair<std::string, const LevelDocument*>>& found) {
    if (!nodes.is_array()) {
        return;
    }
    for (const LevelDocument& node : nodes) {
        if (!node.is_object()) {
            continue;
        }
        auto kind = node.find("kind");
        if (kind != node.end() && kind->is_string()) {
            auto entry = kinds.find(kind->get<std::string>());
            if (entry != kinds.end() && !entry->second.saveableTag.empty()) {
                found.emplace_back(entry->second.saveableTag, &node);
            }
        }
        if (auto children = node.find("children"); children != node.end()) {
            CollectSaveables(*children, kinds, found);
        }
    }
}

// Strings count as well as numbers. Eight elements still pass and nine do not; an empty array
// passes too.
bool IsShortNumberArray(const LevelDocument& value) {
    if (!value.is_array() || value.size() > 8) {
        return false;
    }
    for (const LevelDocument& element : value) {
        if (!element.is_number() && !element.is_string()) {
            return false;
        }
    }
    return true;
}

// `indent` is the column of the line on which the value starts. An object at indent 2 puts its
// keys at column 4 and its closing brace back at column 2. Empty objects and plain values fall
// through to dump().
void Write(const LevelDocument& value, int indent, std::ostringstream& out) {
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    if (value.is_object() && !value.empty()) {
        out << "{\n";
        std::size_t i = 0;
        for (auto it = value.begin(); it != value.end(); ++it, ++i) {
            // Dumping the key as a JSON string adds its quotes and escapes any special characters
            // in it.
            out << pad << LevelDocument(it.key()).dump() << ": ";
            Write(it.value(), indent + 2, out);
            out << (i + 1 < value.size() ? ",\n" : "\n");
        }
        out << std::string(static_cast<std::size_t>(indent), ' ') << "}";
    } else if (value.is_array() && !value.empty() && !IsShortNumberArray(value)) {
        out << "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out << pad;
            Write(value[i], indent + 2, out);
            out << (i + 1 < value.size() ? ",\n" : "\n");
        }
        out << std::string(static_cast<std::size_t>(indent), ' ') << "]";
    } else if (value.is_array()) {
        out << "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out << (i > 0 ? ", " : "") << value[i].dump();
        }
        out << "]";
    } else {
        out << value.dump();
    }
}

} // namespace

engine::ContentResult<Level> ReadLevelText(const std::string& text, const std::string& file,
                                           const LevelVocabulary& vocabulary) {
    LevelDocument document;
    // The parse_error handler has to come before the one for its base class, which would otherwise
    // catch it too and lose the byte position.
    try {
        document = LevelDocument::parse(text);
    } catch (const LevelDocument::parse_error& error) {
        return engine::ContentResult<Level>::Fail(
            {file, "byte " + std::to_string(error.byte), "not JSON: " + std::string(error.what())});
    } catch (const LevelDocument::exception& error) {
        // A number too large for a double ("1e400") is refused as out of range, not as a parse error.
        return engine::ContentResult<Level>::Fail({file, "", "not JSON: " + engine::LogText(error.what())});
    }
    LevelFaults faults(file);
    LevelJson root(document, "", faults);
    // A root such as [] ends the read here, since there are no fields to look up in it.
    if (!document.is_object()) {
        faults.Add("/", "is " + JsonTypeName(document) + ", wants an object");
        return engine::ContentResult<Level>(faults.errors());
    }
    ReadState state{&vocabulary, &faults, {}, {}, {}};
    Level level;
    level.file = file;
    // A file of format 2 gets a fault, yet its nodes are still read, so their faults are listed
    // along with it.
    if (const int format = root.Int("format"); root.Has("format") && format != kFormat && format != 0) {
        root.Fault("format", "format " + std::to_string(format) + " is not the known format 1");
    }
    if (auto settings = root.Object("settings")) {
        level.settings = ReadSettings(*settings, state);
    }
    if (auto wallet = root.Object("wallet", false)) {
        level.startMoney = wallet->Int("startMoney", 15, kNotNegative);
    }
    ReadNodes(root, "objects", true, level.objects, state);

    // Runs after all nodes are read, so a node may refer to one further down. The multimap keeps
    // each use: a missing name used in two places gives two faults, each with its own path.
    for (const auto& [name, usedAt] : state.references) {
        if (state.nodeNames.count(name) == 0) {
            faults.Add(usedAt, "unknown reference \"" + name + "\" (no object of that name)");
        }
    }
    if (!faults.empty()) {
        return engine::ContentResult<Level>(faults.errors());
    }
    return engine::ContentResult<Level>(std::move(level));
}

engine::ContentResult<Level> ReadLevelFile(const std::filesystem::path& file,
                                           const LevelVocabulary& vocabulary) {
    // Binary mode keeps line endings as they are, so the byte position in a parse fault matches
    // the file on disk.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return engine::ContentResult<Level>::Fail(
            {file.string(), "", "cannot be read (missing or not a file)"});
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ReadLevelText(text.str(), file.string(), vocabulary);
}

void BuildLevelObjects(const Level& level, LevelBuild& build) {
    std::vector<std::pair<const LevelNode*, engine::GameObject*>> made;
    for (const LevelNode& node : level.objects) {
        BuildNode(node, build.root.Get(), build, made);
    }
    // Builders start once the whole tree exists and is registered, so one can find a node that
    // comes later in the file.
    for (auto& [node, object] : made) {
        // Calling an empty std::function would throw, so a node without a builder is left as a
        // bare object.
        if (node->build) {
            node->build(build, *object);
        }
    }
    build.RunDeferred();
    // Inactive nodes go out last, so their builders saw them as they are authored.
    for (auto& [node, object] : made) {
        if (!node->active) {
            object->SetActive(false);
        }
    }
}

std::vector<SaveableName> SaveableNodes(const LevelDocument& document, const LevelKindTable& kinds) {
    std::vector<std::pair<std::string, const LevelDocument*>> found;
    // The contains check must stay: operator[] on a const document may not be given a missing key.
    if (document.is_object() && document.contains("objects")) {
        CollectSaveables(document["objects"], kinds, found);
    }
    std::vector<SaveableName> names;
    for (const auto& [tag, node] : found) {
        // A node whose name is missing or not a string is still listed, with an empty key.
        auto name = node->find("name");
        names.push_back(
            {tag, name != node->end() && name->is_string() ? name->get<std::string>() : std::string()});
    }
    return names;
}

// Numbers the nodes afresh from their tags, whatever their present names, and writes the keys back
// by index; `found` and `names` must therefore keep the same order and length.
void RenameSaveableNodes(LevelDocument& document, const LevelKindTable& kinds) {
    std::vector<std::pair<std::string, const LevelDocument*>> found;
    if (document.is_object() && document.contains("objects")) {
        CollectSaveables(document["objects"], kinds, found);
    }
    std::vector<SaveableName> names;
    for (const auto& entry : found) {
        names.push_back({entry.first, {}});
    }
    RenameAll(names);
    // Adding a missing "name" changes a node's own members but resizes none of the arrays that
    // hold the nodes, so the collected pointers stay valid throughout the loop.
    for (std::size_t i = 0; i < found.size(); ++i) {
        // The walk held const views of the document it may now change.
        const_cast<LevelDocument&>(*found[i].second)["name"] = names[i].key;
    }
}

std::string WriteLevelText(const LevelDocument& document) {
    std::ostringstream out;
    Write(document, 0, out);
    out << "\n";
    return out.str();
}

} // namespace prison
