/*
 * Records which lifecycle calls components receive, and in what order, so a test can compare the
 * whole list, a count or two positions. A Recorder appends one line per call, such as a:create for
 * the label a, to the Journal it was given.
 */
#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace enginetest {

// A shared list of "who:moment" lines, written by Recorder components.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    // Gives the first match, or -1 if the line is absent, which sorts before any recorded
    // position.
    int IndexOf(const std::string& line) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == line) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
};

// Writes every moment it receives into the journal, tagged with its label.
class Recorder : public engine::Component {
public:
    Recorder(Journal& journal, std::string label) : _journal(&journal), _label(std::move(label)) {}
    const std::string& label() const { return _label; }

protected:
    void OnCreate() override { Write("create"); }
    void OnEnabled() override { Write("enable"); }
    void OnBeforeFirstFrame() override { Write("first"); }
    void OnFrame() override { Write("frame"); }
    void OnLateFrame() override { Write("late"); }
    void OnDisabled() override { Write("disable"); }
    void OnDestroyed() override { Write("destroy"); }

private:
    void Write(const char* moment) { _journal->Add(_label + ":" + moment); }
    // Not owned: the journal must outlive the component, whose last write comes from OnDestroyed.
    Journal* _journal;
    std::string _label;
};

} // namespace enginetest
