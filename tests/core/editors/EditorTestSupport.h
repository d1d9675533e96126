#pragma once
// Small fixtures shared by the editor model tests: a scripted prompter, a
// fixed clock and a tiny standard.

#include <deque>
#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "model/DataSet.h"
#include "model/ItemOps.h"
#include "model/Project.h"

namespace qlmw::test {

// Answers questions from a script and remembers every question asked.
struct ScriptedPrompter : Prompter {
  std::deque<PromptAnswer> answers;
  std::vector<std::string> asked;
  PromptAnswer Ask(std::string_view text, std::string_view, PromptButtons, PromptIcon,
                   PromptAnswer defaultAnswer) override {
    asked.emplace_back(text);
    if (answers.empty()) return defaultAnswer;
    PromptAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
};

struct FixedClock : Clock {
  int seconds = 3600;
  int SecondsSinceMidnight() override { return seconds; }
  std::int64_t MonotonicMs() override { return 0; }
  std::string DateTimeText() override { return "1/1/2026 01:00:00"; }
};

inline ItemRecord MakeItem(int family, std::string id, std::string name) {
  ItemRecord r = NewRecord(family);
  r.ID = std::move(id);
  r.Name = std::move(name);
  return r;
}

// Weapons: ZNULLWEAPON, Cannon1, Laser1; commanders: ZNULLBRAIN, Brain1.
inline DataSet TinyStandard() {
  DataSet d;
  auto& w = d.Table(Family::Weapons).Items;
  w.push_back(MakeItem(1, "ZNULLWEAPON", "*Null Weapon*"));
  w.push_back(MakeItem(1, "Cannon1", "Light Cannon"));
  w.push_back(MakeItem(1, "Laser1", "Flashlight"));
  w[2].SetParm(11, 1152);
  w[2].SetParm(21, 40);
  w[3].SetParm(1, 4);
  auto& c = d.Table(Family::Commanders).Items;
  c.push_back(MakeItem(6, "ZNULLBRAIN", "*Null Brain*"));
  c.push_back(MakeItem(6, "Brain1", "Command Turret"));
  c[2].SetStri(1, "Cannon1");
  return d;
}

}  // namespace qlmw::test
