/*
 * Checks a level file or renames its saveable objects, and returns lines of text with an exit
 * code. Both tools parse the file as plain JSON and walk it with the shipped kinds; the check also
 * loads it as a game level to collect content errors. The check takes its exit code from that load
 * alone, while the renaming reports 1 when the file cannot be read, parsed or written.
 */
#include "content/level/LevelTools.h"

#include "content/level/LevelKindTable.h"
#include "content/level/ShippedLevel.h"
#include "engine/core/LogText.h"
#include "game/level/LevelLoader.h"
#include "game/level/SaveableNames.h"

#include <fstream>
#include <sstream>

namespace content {

namespace {
// Gives the document, or nothing with the reason in problem; on success problem is left as it was.
std::optional<prison::LevelDocument> ReadDocument(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = file.string() + ": cannot be read (missing or not a file)";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // parse_error derives from exception, so it has to be caught first or its byte position would
    // be lost.
    try {
        return prison::LevelDocument::parse(text.str());
    } catch (const prison::LevelDocument::parse_error& error) {
        problem = file.string() + ": byte " + std::to_string(error.byte) + ": not JSON: " + error.what();
        return std::nullopt;
    } catch (const prison::LevelDocument::exception& error) {
        problem = file.string() + ": not JSON: " + engine::LogText(error.what());
        return std::nullopt;
    }
}
} // namespace

LevelToolResult CheckLevel(const std::filesystem::path& file) {
    LevelToolResult result;
    const auto level = ReadGameLevel(file);
    for (const engine::ContentError& error : level.errors()) {
        result.lines.push_back(error.Message());
    }
    std::string problem;
    if (const auto document = ReadDocument(file, problem)) {
        std::vector<std::string> keys;
        for (const prison::SaveableName& saveable : prison::SaveableNodes(*document, ShippedLevelKinds())) {
            keys.push_back(saveable.key);
        }
        // Same names only add lines; they do not change the exit code.
        for (std::string& line : prison::SameNameLines(keys)) {
            result.lines.push_back(std::move(line));
        }
    }
    result.exitCode = level.ok() ? 0 : 1;
    if (result.exitCode == 0) {
        result.lines.push_back(file.string() + ": clean");
    }
    return result;
}

LevelToolResult RenameSaveables(const std::filesystem::path& file) {
    LevelToolResult result;
    std::string problem;
    auto document = ReadDocument(file, problem);
    if (!document) {
        result.exitCode = 1;
        result.lines.push_back(problem);
        return result;
    }
    prison::RenameSaveableNodes(*document, ShippedLevelKinds());
    // Opening truncates the file, so this comes after parsing and renaming: a file that is not
    // JSON is left untouched.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << prison::WriteLevelText(*document);
    if (!out) {
        result.exitCode = 1;
        result.lines.push_back(file.string() + ": cannot be written");
        return result;
    }
    const auto names = prison::SaveableNodes(*document, ShippedLevelKinds());
    result.lines.push_back(file.string() + ": " + std::to_string(names.size()) + " saveable objects renamed");
    return result;
}

} // namespace content
