// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One folder the rival acts in: held open, so that every name it touches is a name in it and
// nothing it does follows a link out.
struct RivalFolder {
    std::string path;  // relative to the root, as the judge's snapshot names it
    int fd = -1;
    std::vector<std::string> names;  // names there before the step and names the step gives
    std::vector<std::string> stepNames;  // of those, the ones the step names
    std::string mainName;  // the file the step works on, if it is here
};

// What the rival did during one step, for the judge: what it wrote and under which name, what
// it took away with its bytes, and which names it moved.
struct RivalLog {
    std::vector<std::pair<std::string, std::string>> wrote;    // path, bytes
    std::vector<std::pair<std::string, std::string>> removed;  // path, bytes
    std::set<std::pair<std::string, std::string>> moved;       // paths, either way
    std::map<std::string, long> done;                          // successful actions by kind
    long tried = 0;
    std::vector<std::string> problems;  // what the rival could not undo of its own
};

// The rival's actions. Each one leaves no private name behind and logs exactly what it changed:
// a save takes the old file out by an exchange, so the bytes it replaced are known, rather
// than by a rename over it, which would lose them unseen.
class RivalActions {
public:
    RivalActions(unsigned seed, int step, std::vector<RivalFolder>& folders, RivalLog& log)
        : m_random(seed ^ 0x71ba1u ^ (unsigned(step) * 0x9e3779b9u)), m_step(step), m_folders(folders), m_log(log)
    {
    }

    // One action at a random moment, or, in a step that storms, mostly the same swap again.
    void Next();

private:
    void Save(RivalFolder& folder, const std::string& name);
    void Create(RivalFolder& folder, const std::string& name);
    void Rename(RivalFolder& folder, const std::string& from, const std::string& to);
    void Swap(RivalFolder& folder, const std::string& a, const std::string& b);
    void Delete(RivalFolder& folder, const std::string& name);
    void Pause();
    void ChooseStorm();
    RivalFolder& AnyFolder();
    const std::string& AnyName(const RivalFolder& folder);
    std::string FreshName();
    std::string PrivateName();
    std::string NewBytes();
    // Puts back what was taken out under a private name; if its name was taken meanwhile, keeps
    // it under a visible name beside it; if the step took it away, leaves it gone.
    void PutBack(RivalFolder& folder, const std::string& taken, const std::string& name);
    static void AddName(RivalFolder& folder, const std::string& name);
    bool Chance(int percent);
    std::string Path(const RivalFolder& folder, const std::string& name) const;

    std::mt19937 m_random;
    int m_step;
    std::vector<RivalFolder>& m_folders;
    RivalLog& m_log;
    int m_made = 0;
    int m_contentBudget = 6;
    int m_deleteBudget = 2;
    // Renames move the step's files out of its way; a few keep the step going.
    int m_renameBudget = 4;
    // A storm swaps one pair of names as fast as it can, to land inside a window of a few
    // microseconds between a program's look-up and its use of a name.
    bool m_storm = false;
    bool m_stormChosen = false;
    RivalFolder* m_stormFolder = nullptr;
    std::string m_stormA, m_stormB;
};
